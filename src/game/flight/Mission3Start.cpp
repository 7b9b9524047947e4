/*
 * Binds mission 3's trigger, panels and buttons to the shared MissionStart logic, selected by the
 * number that Ring passes.
 */
#include "game/flight/Mission3Start.h"

namespace sky {

void Mission3Start::Reflect(ClassBuilder<Mission3Start>& c) {
    c.Field("ParentPanel", &Mission3Start::ParentPanel);
    c.Field("PanelM3", &Mission3Start::PanelM3);
    c.Action("Mission3StartMethod", &Mission3Start::Mission3StartMethod);
    c.Action("CrossBtnM3", &Mission3Start::CrossBtnM3);
    c.Action("ReOpenRing", &Mission3Start::ReOpenRing);
    c.Action("HideRing", &Mission3Start::HideRing);
}

void Mission3Start::OnTriggerEnter(Collider& other) { Ring().Enter(*this, other); }
void Mission3Start::Mission3StartMethod() { Ring().Accept(*this); }
void Mission3Start::CrossBtnM3() { Ring().Decline(); }
// Timer target as well as action: Enter schedules this call, and Accept schedules HideRing to run
// after it.
void Mission3Start::ReOpenRing() { Ring().ShowRing(true); }
void Mission3Start::HideRing() { Ring().ShowRing(false); }

}  // namespace sky
