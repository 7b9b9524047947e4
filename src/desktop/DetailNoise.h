#pragma once

#include <cstdint>
#include <vector>

namespace sky::desktop {

// The land's detail: a square tile of RGBA noise made once at start and sampled by
// the terrain's shader at a few scales. Every channel tiles without a seam (the noise
// wraps at the tile's edges) and is independent of the others:
//   r  fine grain (grass tufts, pebbles)    g  patches a few times larger
//   b  broad areas (meadows, fields)        a  ridged streaks (rock strata)
struct DetailNoise {
    int size = 0;
    std::vector<std::uint8_t> rgba;  // size * size texels, rows from v = 0

    // `size` must be a power of two from 16 to 1024.
    static DetailNoise Build(int size);
};

}  // namespace sky::desktop
