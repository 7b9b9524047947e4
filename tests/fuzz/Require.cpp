/*
 * Reports a failed check on stderr, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

namespace sky::fuzz {

void Require(bool ok, std::string_view what) {
    if (ok) return;
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace sky::fuzz
