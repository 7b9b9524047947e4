/*
 * Folds only A to Z, so "Ab" matches "aB" and other bytes compare as they are; equal lengths are
 * checked first because std::equal trusts b to be long enough.
 */
#include "engine/base/Strings.h"

#include <algorithm>

namespace sky {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

}  // namespace sky
