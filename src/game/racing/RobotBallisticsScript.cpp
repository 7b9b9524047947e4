/*
 * Start runs the search for the player as a coroutine while Update already ticks. The two meet in
 * the launchers list, and while that is empty Update has nothing to fire.
 */
#include "game/racing/RobotBallisticsScript.h"

namespace sky {

void RobotBallisticsScript::Reflect(ClassBuilder<RobotBallisticsScript>& c) {
    c.Field("isShooting", &RobotBallisticsScript::isShooting);
    c.Field("launchers", &RobotBallisticsScript::launchers);
    c.Field("player", &RobotBallisticsScript::player);
    c.Action("SetShootingState", &RobotBallisticsScript::SetShootingState);
}

void RobotBallisticsScript::Start() {
    instance = this;
    StartCoroutine(FindPlayer());
}

void RobotBallisticsScript::OnDestroy() {
    // A later Start may have handed the static pointer to another object, so only the current
    // holder clears it.
    if (instance.Get() == this) instance = nullptr;
}

Routine RobotBallisticsScript::FindPlayer() {
    for (;;) {
        if (player) co_return;
        GameObject* found = engine().FindWithTag("Player");
        if (!found) {
            engine().log().Info("here cccccc");
            co_await wait::NextFrame();
            continue;
        }
        player = found;
        // Cleared first, so launchers entered beforehand do not fire beside the ones found here.
        launchers.clear();
        for (Launcher* launcher : found->GetComponentsInChildren<Launcher>(true)) launchers.emplace_back(launcher);
        engine().log().Info("here wwwwwwwww");
        co_return;
    }
}

void RobotBallisticsScript::Update() {
    if (!isShooting) return;
    for (const Ref<Launcher>& launcher : launchers) {
        if (launcher && launcher->IsLive()) launcher->Fire();
    }
}

}  // namespace sky
