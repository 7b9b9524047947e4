// The libFuzzer entry point of one target; SKY_FUZZ_BODY names its body.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SKY_FUZZ_BODY(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
