#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Every diagnostic of the game and the engine, in order. Tests and the automation
// language read it back; echoing to stderr is for a developer at a terminal.
//
// Some objects log every frame, so a long session writes millions of lines: the
// log keeps the most recent lines in full, and of every line ever written only
// where its text last appeared (and where each error was), which is all the
// questions asked of it need.
class Log {
public:
    static constexpr std::size_t kKeptLines = 10000;

    void Info(std::string_view text);
    void Error(std::string_view text);
    void Write(LogLevel level, std::string_view text);

    // Lines written so far; a line's position is the count before it.
    std::size_t Size() const { return written_; }
    // The line at that position, or null when it is too old to be kept.
    const LogLine* At(std::size_t position) const;
    // The newest line; null before the first.
    const LogLine* Last() const { return recent_.empty() ? nullptr : &recent_.back(); }
    // Each line still kept from position `from` on, oldest first.
    void ForEach(std::size_t from, const std::function<void(const LogLine&)>& visit) const;
    // True when a line equal to text was written at or after position `from`.
    bool Contains(std::string_view text, std::size_t from = 0) const;
    std::size_t CountErrors(std::size_t from = 0) const;

    // Echo: errors always reach stderr when on; info lines only when verbose.
    void SetEcho(bool echo, bool verbose) {
        echo_ = echo;
        verbose_ = verbose;
    }
    // Observer for every line (the developer overlay, flow runners).
    void SetListener(std::function<void(const LogLine&)> listener) { listener_ = std::move(listener); }
    // The session's log file and crash report: every line, before the listener.
    void SetSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::deque<LogLine> recent_;
    std::size_t written_ = 0;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> lastWritten_;
    std::vector<std::size_t> errors_;  // positions of the error lines, rising
    bool echo_ = false;
    bool verbose_ = false;
    std::function<void(const LogLine&)> listener_;
    std::function<void(const LogLine&)> sink_;
};

}  // namespace sky
