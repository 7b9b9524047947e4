#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Environment.h"
#include "engine/ui/Slider.h"

namespace sky {

// The data of one level of free flight, thunderstorm, open world, space or the
// private-aircraft mode, on the level's object. The controller reads it when the
// level starts; the checkpoint total follows the objective list.
class LevelStats : public Component {
    SKY_COMPONENT(LevelStats)
public:
    static void Reflect(ClassBuilder<LevelStats>& c);

    std::vector<Ref<GameObject>> objectives;
    Ref<GameObject> startPoint;
    std::string instructions;
    float levelTime = 0.0f;
    int points = 0;
    Ref<Slider> slider;
    float sliderValue = 0.0f;
    int totalCheckpoints = 0;
    // A private-aircraft level's own sky (a sunset flight), put up when the level is
    // switched on; the controller leaves that mode's sky as it finds it.
    SkyMaterial levelSkybox;
    bool hasLevelSkybox = false;

    void OnEnable() override;
};

}  // namespace sky
