/*
 * Writes engine log lines to a size-limited file for one session. Open rotates the old files and
 * hands out the only way to build the object, which then owns the open file until it is destroyed.
 */
#include "app/SessionLog.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/base/FileRotation.h"

namespace sky {

std::unique_ptr<SessionLog> SessionLog::Open(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return nullptr;
    }
    const std::filesystem::path file = dir / kFileName;
    // Must come before the fopen, whose "w" would empty the previous session's log.
    RotateFiles(file, kKeptSessions);
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::setvbuf(f, nullptr, _IOLBF, 0);  // each line on disk as it is written: a crash loses none
    return std::unique_ptr<SessionLog>(new SessionLog(file, f));
}

// A log sink that still points here must be cleared first.
SessionLog::~SessionLog() { std::fclose(file_); }

void SessionLog::Write(const LogLine& line) {
    if (capped_) return;
    constexpr int kLongestLine = 2000;  // of one line's text, so one flood cannot fill the cap
    // Tested before writing, so the last line may run past the 4,194,304 bytes.
    if (written_ >= kCapBytes) {
        std::fprintf(file_, "[info]  Log: this session's log stops here (%ju bytes)\n", written_);
        std::fflush(file_);
        capped_ = true;
        return;
    }
    const int n =
        std::fprintf(file_, "%s %.*s\n", line.level == LogLevel::Error ? "[error]" : "[info] ",
                     static_cast<int>(std::min<std::size_t>(line.text.size(), kLongestLine)), line.text.data());
    // Counts the whole line: "hello" adds 14, with its 7-character tag, space and newline.
    if (n > 0) written_ += static_cast<std::uintmax_t>(n);
}

}  // namespace sky
