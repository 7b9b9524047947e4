/*
 * Keeps the newest lines in a bounded queue, while positions number the lines by order of writing
 * and do not shift when old ones drop out. Write also records positions by text and by error, so
 * Contains and CountErrors still answer for dropped lines.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace sky {

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    const std::size_t position = written_++;
    if (auto it = lastWritten_.find(text); it != lastWritten_.end()) {
        it->second = position;
    } else {
        lastWritten_.emplace(std::string(text), position);
    }
    if (level == LogLevel::Error) errors_.push_back(position);
    recent_.push_back(LogLine{level, std::string(text)});
    if (recent_.size() > kKeptLines) recent_.pop_front();
    if (echo_ && (level == LogLevel::Error || verbose_)) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info] ",
                     static_cast<int>(text.size()), text.data());
    }
    if (sink_) sink_(recent_.back());
    if (listener_) listener_(recent_.back());
}

const LogLine* Log::At(std::size_t position) const {
    // Position of the oldest kept line: with 1000 written and 200 kept, recent_[0] is position
    // 800.
    const std::size_t first = written_ - recent_.size();
    if (position < first || position >= written_) return nullptr;
    return &recent_[position - first];
}

void Log::ForEach(std::size_t from, const std::function<void(const LogLine&)>& visit) const {
    const std::size_t first = written_ - recent_.size();
    for (std::size_t i = std::max(from, first); i < written_; ++i) visit(recent_[i - first]);
}

bool Log::Contains(std::string_view text, std::size_t from) const {
    const auto it = lastWritten_.find(text);
    // The latest position is enough: if it lies before from, so do the earlier ones.
    return it != lastWritten_.end() && it->second >= from;
}

std::size_t Log::CountErrors(std::size_t from) const {
    // Positions are appended in rising order, which the binary search needs: errors at 3, 7, 9
    // with from = 7 give 2.
    return static_cast<std::size_t>(errors_.end() - std::lower_bound(errors_.begin(), errors_.end(), from));
}

}  // namespace sky
