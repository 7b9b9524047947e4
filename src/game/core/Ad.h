#pragma once

#include <string>

namespace sky {

// A house advertisement of the loading screens and the ad slots: its picture, where
// it leads, and the title and line the ad slots print beside the picture.
struct Ad {
    std::string adSprite;
    std::string adLink;
    std::string title;
    std::string tagline;
};

}  // namespace sky
