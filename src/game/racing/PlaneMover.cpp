/*
 * Turns the held nudge flags into a velocity change on the player's body, first finding the player
 * by tag if the reference is empty.
 */
#include "game/racing/PlaneMover.h"

#include "engine/physics/Rigidbody.h"

namespace sky {

void PlaneMover::Reflect(ClassBuilder<PlaneMover>& c) {
    c.Field("player", &PlaneMover::player);
    c.Field("isRight", &PlaneMover::isRight);
    c.Field("isLeft", &PlaneMover::isLeft);
    c.Action("onRight", &PlaneMover::onRight);
    c.Action("onRightUp", &PlaneMover::onRightUp);
    c.Action("onLeft", &PlaneMover::onLeft);
    c.Action("onLeftUp", &PlaneMover::onLeftUp);
}

void PlaneMover::Update() {
    if (!player) {
        const float now = static_cast<float>(engine().time().unscaledTime());
        if (now < nextSearch_) return;
        // The next try is set before the lookup, so a failed one waits its second too; unscaled
        // time keeps the search going while the game clock is stopped.
        nextSearch_ = now + 1.0f;
        player = engine().FindWithTag("Player");
        if (!player) return;
    }
    Rigidbody* body = player->GetComponent<Rigidbody>();
    if (!body) return;
    Vec3 push{0.0f};
    if (isRight) push += kRight;
    if (isLeft) push -= kRight;
    if (isRight != isLeft) body->AddForce(push, ForceMode::VelocityChange);
}

}  // namespace sky
