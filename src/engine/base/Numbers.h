#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sky {

// Decimal numbers as scripts, the command line and reflected fields write them:
// the whole text, in the "C" locale whatever the process's locale, no leading
// blanks, no '+', no hexadecimal. Infinity and NaN are read where the text says so;
// callers that refuse them check. (The floating-point std::from_chars/to_chars are
// missing from the browser build's standard library.)
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// `value` with at most `digits` significant digits, as "%.*g" in the "C" locale.
std::string FormatNumber(double value, int digits);

}  // namespace sky
