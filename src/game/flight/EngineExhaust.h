#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Beside an engine's exhaust effect on the same object: lets it out only at speed,
// more the faster the aircraft flies, as hot gas and smoke that a slow aircraft
// leaves behind unseen. The speed is the object's own, measured from its travel
// between frames of game time, so it serves either controller and a parked plane
// shows none.
class EngineExhaust : public Component {
    SKY_COMPONENT(EngineExhaust)
public:
    static void Reflect(ClassBuilder<EngineExhaust>& c);

    float minSpeed = 30.0f;   // m/s: none below
    float fullSpeed = 80.0f;  // m/s: `fullRate` from here
    float fullRate = 60.0f;   // particles a second
    float speed = 0.0f;       // m/s, the last frame's

    void OnEnable() override;
    void Update() override;

private:
    Vec3 last_{0.0f};
    bool known_ = false;
};

}  // namespace sky
