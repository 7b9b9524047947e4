#pragma once

#include "engine/core/Engine.h"
#include "game/progression/CustomizationScript.h"
#include "game/progression/PowersUpgradeScript.h"

namespace sky {

// The weapon panel's aircraft arrows: step "ClickedPlane" within the aircraft that
// have gun records (no wrap) and refresh the panel for the new gun, and the skins
// screen too while it is open (it shows the new gun's own skins). The arrows follow
// "ClickedPlane" whenever the panel is shown, since the hangar may reopen on any gun.
class GunIndexNum : public Component {
    SKY_COMPONENT(GunIndexNum)
public:
    static void Reflect(ClassBuilder<GunIndexNum>& c);

    Ref<PowersUpgradeScript> panel;
    Ref<Button> next;
    Ref<Button> previous;
    Ref<CustomizationScript> skins;

    void NextGunPrefs();
    void PrevGunPrefs();
    void OnEnable() override;

private:
    void Step(int by);
    void ShowArrows();
};

}  // namespace sky
