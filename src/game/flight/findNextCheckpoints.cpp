/*
 * Each frame scans the list in order, skips empty entries and turns towards the first target left;
 * with none left the rotation stays as it was.
 */
#include "game/flight/findNextCheckpoints.h"

namespace sky {

void findNextCheckpoints::Reflect(ClassBuilder<findNextCheckpoints>& c) {
    c.Field("lookAtTarget", &findNextCheckpoints::lookAtTarget);
}

void findNextCheckpoints::Update() {
    for (const Ref<GameObject>& target : lookAtTarget) {
        if (!target) continue;
        transform().LookAt(target->transform().position());
        engine().log().Info("Look At _________________________________");
        return;
    }
}

}  // namespace sky
