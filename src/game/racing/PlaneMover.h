#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Sideways nudge buttons for the racing car: while one is held the car gets 1 m/s
// of velocity along world right (or left) every frame; both at once cancel. With
// no car in the scene it looks for one, once a second.
class PlaneMover : public Component {
    SKY_COMPONENT(PlaneMover)
public:
    static void Reflect(ClassBuilder<PlaneMover>& c);

    Ref<GameObject> player;
    bool isRight = false;
    bool isLeft = false;

    void onRight() { isRight = true; }
    void onRightUp() { isRight = false; }
    void onLeft() { isLeft = true; }
    void onLeftUp() { isLeft = false; }

    void Update() override;

private:
    float nextSearch_ = 0.0f;
};

}  // namespace sky
