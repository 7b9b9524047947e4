#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Every diagnostic of the game and the engine, in order. Tests and the automation
// language read it back; echoing to stderr is for a developer at a terminal.
class Log {
public:
    void Info(std::string_view text);
    void Error(std::string_view text);
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::size_t Size() const { return lines_.size(); }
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

private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
    bool verbose_ = false;
    std::function<void(const LogLine&)> listener_;
};

}  // namespace sky
