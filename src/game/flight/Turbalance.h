#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// A turbulence zone: every entry of the player's aircraft cuts the throttle slider
// to 0 and shows a warning for 5 s of game time.
class Turbalance : public Component {
    SKY_COMPONENT(Turbalance)
public:
    static void Reflect(ClassBuilder<Turbalance>& c);

    static constexpr float kWarningSeconds = 5.0f;

    Ref<GameObject> throttle;  // the throttle slider's object
    Ref<GameObject> turbalanceText;
    bool once = false;  // set when the zone first becomes active, and it stays set

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void HideText();
};

}  // namespace sky
