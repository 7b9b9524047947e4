#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// Career gives the player a new aircraft once after set levels: whenever this
// object is enabled (with the level-complete screen) in career, at an offer level
// whose once-only flag is still clear, it shows that aircraft's presentation panel
// over the backdrop, selects the aircraft for the next level and sets the flag.
class rewardedPlane : public Component {
    SKY_COMPONENT(rewardedPlane)
public:
    static void Reflect(ClassBuilder<rewardedPlane>& c);

    struct Offer {
        int level;
        std::string_view flag;
        int panel;
        int plane;
    };
    static const std::vector<Offer>& Offers();

    Ref<GameObject> bg;
    std::vector<Ref<GameObject>> panels;
    int modeNumber = 0;
    int levelno = 0;

    void OnEnable() override;
    // The panel's button: the new aircraft is taken, the presentation goes.
    void ClosePresentation();
};

}  // namespace sky
