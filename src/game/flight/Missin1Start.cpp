/*
 * Forwards mission 1's trigger and buttons to a MissionStart built anew for each call, so no
 * mission state is kept here.
 */
#include "game/flight/Missin1Start.h"

namespace sky {

void Missin1Start::Reflect(ClassBuilder<Missin1Start>& c) {
    c.Field("ParentPanel", &Missin1Start::ParentPanel);
    c.Field("PanelM1", &Missin1Start::PanelM1);
    c.Action("Mission1StartMethod", &Missin1Start::Mission1StartMethod);
    c.Action("CrossBtnM1", &Missin1Start::CrossBtnM1);
    // MissionStart schedules ReOpenRing and HideRing by these names, so a rename must be made
    // there too.
    c.Action("ReOpenRing", &Missin1Start::ReOpenRing);
    c.Action("HideRing", &Missin1Start::HideRing);
}

void Missin1Start::OnTriggerEnter(Collider& other) { Ring().Enter(*this, other); }
void Missin1Start::Mission1StartMethod() { Ring().Accept(*this); }
void Missin1Start::CrossBtnM1() { Ring().Decline(); }
void Missin1Start::ReOpenRing() { Ring().ShowRing(true); }
void Missin1Start::HideRing() { Ring().ShowRing(false); }

}  // namespace sky
