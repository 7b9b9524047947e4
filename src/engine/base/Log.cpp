#include "engine/base/Log.h"

#include <cstdio>

namespace sky {

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    lines_.push_back(LogLine{level, std::string(text)});
    if (echo_ && (level == LogLevel::Error || verbose_)) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info] ",
                     static_cast<int>(text.size()), text.data());
    }
    if (listener_) listener_(lines_.back());
}

bool Log::Contains(std::string_view text, std::size_t from) const {
    for (std::size_t i = from; i < lines_.size(); ++i) {
        if (lines_[i].text == text) return true;
    }
    return false;
}

std::size_t Log::CountErrors(std::size_t from) const {
    std::size_t n = 0;
    for (std::size_t i = from; i < lines_.size(); ++i) n += lines_[i].level == LogLevel::Error;
    return n;
}

}  // namespace sky
