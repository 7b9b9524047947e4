/*
 * Writes the engine's time scale outright without saving the earlier value, so any other scale is
 * gone once this closes.
 */
#include "game/flight/onenableGW.h"

namespace sky {

void onenableGW::Reflect(ClassBuilder<onenableGW>& c) { c.Action("NORMALTIME", &onenableGW::NORMALTIME); }

void onenableGW::OnEnable() { engine().time().SetTimeScale(0.0f); }
void onenableGW::OnDisable() { engine().time().SetTimeScale(1.0f); }
void onenableGW::NORMALTIME() { engine().time().SetTimeScale(1.0f); }

}  // namespace sky
