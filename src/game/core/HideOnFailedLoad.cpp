/*
 * Compares the engine's count of failed loads with the one noted in OnEnable, so failures from
 * before this showing do not hide the object.
 */
#include "game/core/HideOnFailedLoad.h"

namespace sky {

void HideOnFailedLoad::Reflect(ClassBuilder<HideOnFailedLoad>&) {}

void HideOnFailedLoad::OnEnable() { failuresSeen_ = engine().scenes().failedLoads(); }

void HideOnFailedLoad::Update() {
    if (engine().scenes().failedLoads() == failuresSeen_) return;
    engine().log().Info("HideOnFailedLoad: a scene load failed; '" + gameObject().name() + "' hidden");
    gameObject().SetActive(false);
}

}  // namespace sky
