#pragma once

#include "engine/core/Engine.h"
#include "game/progression/PowersUpgradeScript.h"

namespace sky {

// The weapon panel's aircraft arrows: step "ClickedPlane" within the aircraft that
// have gun records (no wrap) and refresh the panel for the new gun.
class GunIndexNum : public Component {
    SKY_COMPONENT(GunIndexNum)
public:
    static void Reflect(ClassBuilder<GunIndexNum>& c);

    Ref<PowersUpgradeScript> panel;
    Ref<Button> next;
    Ref<Button> previous;

    void NextGunPrefs();
    void PrevGunPrefs();
    void Start() override;

private:
    void Step(int by);
    void ShowArrows();
};

}  // namespace sky
