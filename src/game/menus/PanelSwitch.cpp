/*
 * Turns one scene object on or off through two actions; with no target set, both do nothing.
 */
#include "game/menus/PanelSwitch.h"

namespace sky {

void PanelSwitch::Reflect(ClassBuilder<PanelSwitch>& c) {
    c.Action("Show", &PanelSwitch::Show);
    c.Action("Hide", &PanelSwitch::Hide);
    c.Field("target", &PanelSwitch::target);
}

void PanelSwitch::Show() {
    if (target) target->SetActive(true);
}

void PanelSwitch::Hide() {
    if (target) target->SetActive(false);
}

}  // namespace sky
