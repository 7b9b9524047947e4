#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/Ad.h"

namespace sky {

// On a loading screen: each showing asks for an interstitial and puts distinct
// house advertisements on the screen's buttons; a button opens the ad it shows.
class LoadingScreenScript : public Component {
    SKY_COMPONENT(LoadingScreenScript)
public:
    static constexpr float kAdButtonSize = 600.0f;
    static void Reflect(ClassBuilder<LoadingScreenScript>& c);

    std::vector<Ref<Button>> adButtons;
    std::vector<Ad> ads;
    std::vector<int> randomNumbers;

    void OpenLink(const std::string& link);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sky
