/*
 * Enabling the component schedules Disable by its action name, so the two strings must stay the
 * same.
 */
#include "game/flight/AutoDisable.h"

namespace sky {

void AutoDisable::Reflect(ClassBuilder<AutoDisable>& c) {
    c.Field("TimeToDisable", &AutoDisable::TimeToDisable);
    c.Action("Disable", &AutoDisable::Disable);
}

void AutoDisable::OnEnable() { Invoke("Disable", TimeToDisable); }

void AutoDisable::Disable() { gameObject().SetActive(false); }

}  // namespace sky
