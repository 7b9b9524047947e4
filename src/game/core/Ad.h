#pragma once

#include <string>

namespace sky {

// A house advertisement of the loading screens: its picture and where it leads.
struct Ad {
    std::string adSprite;
    std::string adLink;
};

}  // namespace sky
