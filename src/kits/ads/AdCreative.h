#pragma once

#include <string>

namespace sky {

// One of the game's own house advertisements, which the local ads service shows in
// every ad slot: the picture the desktop draws by name, its title and line, and the
// store page a press on it opens.
struct AdCreative {
    std::string sprite;
    std::string link;
    std::string title;
    std::string tagline;
};

}  // namespace sky
