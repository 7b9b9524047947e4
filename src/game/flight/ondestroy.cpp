/*
 * The three playpart methods take no arguments, so they can serve as actions and as entries in the
 * collision table; each passes its mission number to Burst.
 */
#include "game/flight/ondestroy.h"

#include "game/level/GameManager.h"
#include "kits/minimap/MiniMapMarker.h"

namespace sky {

void ondestroy::Reflect(ClassBuilder<ondestroy>& c) {
    c.Field("bom", &ondestroy::bom);
    c.Action("playpart", &ondestroy::playpart);
    c.Action("playpart2", &ondestroy::playpart2);
    c.Action("playpart3", &ondestroy::playpart3);
}

void ondestroy::playpart() { Burst(1); }
void ondestroy::playpart2() { Burst(2); }
void ondestroy::playpart3() { Burst(3); }

void ondestroy::Burst(int mission) {
    SetActive(bom, true);
    // A collected object leaves the mini-map, so the dots show what is left.
    if (auto* marker = gameObject().GetComponent<MiniMapMarker>()) marker->SetEnabled(false);
    GameManager* gm = GameManager::instance.Get();
    // The burst and the marker are already dealt with, so a missing GameManager skips only the
    // count.
    if (!gm) return;
    int* counts[] = {&gm->objNumber, &gm->objNumber2, &gm->objNumber3};
    // Mission 2 picks index 1, objNumber2. The index is not checked, so callers must stay within
    // 1..3.
    --*counts[mission - 1];
}

}  // namespace sky
