#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The orbit camera of a showroom: a finger swipe sets the orbit rate around the
// vehicle, which keeps turning at the last rate when the finger lifts.
class CamRoate : public Component {
    SKY_COMPONENT(CamRoate)
public:
    static void Reflect(ClassBuilder<CamRoate>& c);

    float cameraRotateSpeed = 5.0f;
    Ref<GameObject> vehicleRoot;
    float x = 0.0f;  // orbit rate, degrees per frame

    void Update() override;
};

}  // namespace sky
