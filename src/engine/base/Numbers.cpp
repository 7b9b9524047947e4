/*
 * Converts between text and floating-point numbers by running the C library's own conversions
 * under a fixed "C" locale. Both parsers share one template, which first refuses forms strtod
 * would accept and then checks that the conversion used up the whole text.
 */
#include "engine/base/Numbers.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sky {
namespace {

locale_t CLocale() {
    // Made on the first call and kept for the rest of the process, so callers must not free it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// What strtod reads beyond a plain decimal number.
bool PlainDecimal(std::string_view text) {
    if (text.empty()) return false;
    const char first = text.front();
    if (first == '+' || first == ' ' || (first >= '\t' && first <= '\r')) return false;
    return text.find_first_of("xX") == std::string_view::npos;
}

template <class T, class Parse>
std::optional<T> ParseWith(std::string_view text, Parse parse) {
    if (!PlainDecimal(text)) return std::nullopt;
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const T value = parse(copy.c_str(), &end, CLocale());
    // "12abc" stops the parse after two of five characters, so it yields nothing rather than 12.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // Too large or too small to hold; a denormal is still a value.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) { return ParseWith<double>(text, strtod_l); }

std::optional<float> ParseFloat(std::string_view text) { return ParseWith<float>(text, strtof_l); }

std::string FormatNumber(double value, int digits) {
    const locale_t previous = uselocale(CLocale());
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    // uselocale changes the calling thread's locale, so the previous one must come back before
    // returning.
    uselocale(previous);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("?");
}

}  // namespace sky
