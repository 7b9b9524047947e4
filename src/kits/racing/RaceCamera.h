#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The chase view: behind and above the car, sliding after it sideways so a lane
// change reads as one, looking down the road ahead.
class RaceCamera : public Component {
    SKY_COMPONENT(RaceCamera)
public:
    static void Reflect(ClassBuilder<RaceCamera>& c);

    Ref<GameObject> target;
    Vec3 offset{0.0f, 3.4f, -8.5f};
    float lookAhead = 14.0f;
    float sideFollow = 6.0f;  // per second

    void LateUpdate() override;

private:
    float x_ = 0.0f;
    bool placed_ = false;
};

}  // namespace sky
