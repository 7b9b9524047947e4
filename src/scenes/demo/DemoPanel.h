#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// The stand-in first scene: counts clicks, keeps the player's name and a volume,
// and ticks once a second, so every command of the automation language has
// something to work on until the game's own boot scene takes build position 0.
class DemoPanel : public Component {
    SKY_COMPONENT(DemoPanel)
public:
    static void Reflect(ClassBuilder<DemoPanel>& c);

    Ref<Text> counterText;
    Ref<GameObject> secretPanel;
    int clicks = 0;
    float volume = 1.0f;
    std::string playerName;
    int seconds = 0;

    void OnPlus();
    void OnLocked();
    void OnToggleSecret();
    void OnVolume(float value);
    void OnNameEntered(const std::string& name);
    void OnOpenHangar();
    void Tick();

    void Start() override;

private:
    Routine Greet();
};

}  // namespace sky
