#pragma once

#include <string>
#include <string_view>

namespace sky {

// ASCII only: control names, labels typed into scripts and key names are compared
// the way a person reads them, without regard to case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

}  // namespace sky
