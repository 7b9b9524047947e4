#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// The main menu's two cross-promotion buttons: each opens the store page of another
// of our games, through the device's checked opener.
class customads : public Component {
    SKY_COMPONENT(customads)
public:
    static void Reflect(ClassBuilder<customads>& c);

    std::vector<std::string> links;

    void OpenAd(int index);
};

}  // namespace sky
