#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"

namespace sky {

// The log of this session in a file a player can attach to a bug report:
// skyborne.log in the state folder, the previous sessions' as skyborne.log.1 to .4.
// Every line of the engine's log goes in, info and error alike, each capped in
// length; a session that writes more than kCapBytes stops with a line saying so.
class SessionLog {
public:
    static constexpr int kKeptSessions = 5;
    static constexpr std::uintmax_t kCapBytes = 4u << 20;
    static constexpr const char* kFileName = "skyborne.log";

    // Rotates the earlier sessions' files and starts this one's; null with the reason
    // in `error` when the folder cannot be made or the file opened.
    static std::unique_ptr<SessionLog> Open(const std::filesystem::path& dir, std::string& error);
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    void Write(const LogLine& line);
    const std::filesystem::path& path() const { return path_; }

private:
    SessionLog(std::filesystem::path path, std::FILE* file) : path_(std::move(path)), file_(file) {}
    std::filesystem::path path_;
    std::FILE* file_;
    std::uintmax_t written_ = 0;
    bool capped_ = false;
};

}  // namespace sky
