/*
 * Matches an entered object's tag against a table that pairs each mission with its GameManager
 * update and its burst method. The count lives in the GameManager but is lowered by the object's
 * ondestroy component, so both calls are needed.
 */
#include "game/flight/baloonscollision.h"

#include "engine/physics/Collider.h"
#include "game/flight/ondestroy.h"
#include "game/level/GameManager.h"

namespace sky {

namespace {

// clang-format off
struct Collectable {
    const char* tag;
    void (GameManager::*updateNumber)();
    void (ondestroy::*playpart)();
};
// Each row must keep its tag, its update and its burst on the same mission, or one mission's count
// would fall while another's display changed.
constexpr Collectable kCollectables[] = {
    {"OpenWorldobjects",   &GameManager::UpdateNumber,   &ondestroy::playpart},   // mission 1: air balloons
    {"OpenWorldobjectsM2", &GameManager::UpdateNumberM2, &ondestroy::playpart2},  // mission 2: blue donuts
    {"OpenWorldobjectsM3", &GameManager::UpdateNumberM3, &ondestroy::playpart3},  // mission 3: blue donuts
};
// clang-format on

}  // namespace

void baloonscollision::Reflect(ClassBuilder<baloonscollision>& c) {
    c.Field("col", &baloonscollision::col);
    c.Action("OFFoBJ", &baloonscollision::OFFoBJ);
}

void baloonscollision::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    for (const Collectable& kind : kCollectables) {
        if (!object.CompareTag(kind.tag)) continue;
        engine().log().Info("Times New");
        // This runs before the burst lowers the count, so the update still sees the number from
        // before this pickup.
        if (GameManager* gm = GameManager::instance.Get()) {
            (gm->*kind.updateNumber)();
            gm->UpdateScore();
        }
        if (auto* burst = object.GetComponent<ondestroy>()) (burst->*kind.playpart)();
        // With its collider off, the object cannot be entered and counted again.
        other.SetEnabled(false);
    }
}

void baloonscollision::OFFoBJ() {
    if (col) col->gameObject().SetActive(false);
}

}  // namespace sky
