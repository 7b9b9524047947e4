#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// Offers the throttle slider for a few seconds when the player reaches this spot.
class UseThrottle : public Component {
    SKY_COMPONENT(UseThrottle)
public:
    static void Reflect(ClassBuilder<UseThrottle>& c);

    static constexpr float kShowSeconds = 5.0f;

    Ref<GameObject> slider;

    void OnTriggerEnter(Collider& other) override;
    void HideSlider();
};

}  // namespace sky
