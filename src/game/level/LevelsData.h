#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Environment.h"
#include "engine/ui/Slider.h"

namespace sky {

// The data of one career level, on the level's object. Its sky and throttle are
// applied when the level object is first switched on by the career container.
class LevelsData : public Component {
    SKY_COMPONENT(LevelsData)
public:
    static void Reflect(ClassBuilder<LevelsData>& c);

    SkyMaterial levelSkybox;
    bool hasLevelSkybox = false;  // a level without its own sky keeps the scene's
    Ref<GameObject> playerPosition;
    Ref<Slider> slider;
    float sliderValue = 0.0f;
    std::string instructions;
    int points = 0;
    bool isLandingLevel = false;
    bool isCutsceneLevel = false;
    Ref<GameObject> camera;
    int totalCheckpoints = 0;
    // Carried with the level for its voice-over; nothing plays them yet.
    Ref<GameObject> cutscene;
    Ref<GameObject> ObjectVO;
    std::string clip;

    void Awake() override;
    void Start() override;
    void PlayClip();
    void PlaySound();
};

}  // namespace sky
