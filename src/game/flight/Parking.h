#pragma once

#include "engine/core/Engine.h"

namespace sky {

class UIManager;

// On a level's object: the throttle the aircraft starts the level with, set on the
// same slider the player drags when the instructions close.
class Parking : public Component {
    SKY_COMPONENT(Parking)
public:
    static void Reflect(ClassBuilder<Parking>& c);

    Ref<UIManager> uI;
    float throttleValue = 0.0f;  // slider units
    Ref<GameObject> parkedPosition;

    void ThrottleStart();
};

}  // namespace sky
