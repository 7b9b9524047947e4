/*
 * Turns the pilot first and then walks along the new heading. At full stick and the default
 * speeds, a 0.02 second frame turns 2 degrees and moves 0.14 metres.
 */
#include "game/flight/PilotWalk.h"

#include <algorithm>

namespace sky {

void PilotWalk::Reflect(ClassBuilder<PilotWalk>& c) {
    c.Field("walkSpeed", &PilotWalk::walkSpeed);
    c.Field("turnSpeed", &PilotWalk::turnSpeed);
}

void PilotWalk::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    const Input& input = engine().input();
    const float turn = std::clamp(input.GetAxis("Horizontal"), -1.0f, 1.0f);
    const float walk = std::clamp(input.GetAxis("Vertical"), -1.0f, 1.0f);
    if (turn == 0.0f && walk == 0.0f) return;
    Transform& t = transform();
    Vec3 euler = t.eulerAngles();
    euler.y += turn * turnSpeed * dt;
    // Pitch and roll are zeroed, keeping the pilot upright.
    t.SetEulerAngles({0.0f, euler.y, 0.0f});
    Vec3 ahead = t.forward();
    // Flattened so that a step never changes height.
    ahead.y = 0.0f;
    if (glm::length(ahead) > 0.0f) t.SetPosition(t.position() + glm::normalize(ahead) * walk * walkSpeed * dt);
}

}  // namespace sky
