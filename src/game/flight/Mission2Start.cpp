/*
 * Binds mission 2's trigger, panels and buttons to the shared MissionStart logic, which adds a
 * change of start position for this number.
 */
#include "game/flight/Mission2Start.h"

namespace sky {

void Mission2Start::Reflect(ClassBuilder<Mission2Start>& c) {
    c.Field("ParentPanel", &Mission2Start::ParentPanel);
    c.Field("PanelM2", &Mission2Start::PanelM2);
    c.Action("Mission2StartMethod", &Mission2Start::Mission2StartMethod);
    c.Action("CrossBtnM2", &Mission2Start::CrossBtnM2);
    c.Action("ReOpenRing", &Mission2Start::ReOpenRing);
    c.Action("HideRing", &Mission2Start::HideRing);
}

void Mission2Start::OnTriggerEnter(Collider& other) { Ring().Enter(*this, other); }
// Accept needs this component to set its HideRing timer on; Decline sets no timer and takes none.
void Mission2Start::Mission2StartMethod() { Ring().Accept(*this); }
void Mission2Start::CrossBtnM2() { Ring().Decline(); }
void Mission2Start::ReOpenRing() { Ring().ShowRing(true); }
void Mission2Start::HideRing() { Ring().ShowRing(false); }

}  // namespace sky
