/*
 * Switches on the next object of a chain when its action is called.
 */
#include "game/flight/ActiveNext.h"

namespace sky {

void ActiveNext::Reflect(ClassBuilder<ActiveNext>& c) {
    c.Field("nextObj", &ActiveNext::nextObj);
    c.Action("ActivateNext", &ActiveNext::ActivateNext);
}

void ActiveNext::ActivateNext() {
    if (nextObj) nextObj->SetActive(true);
}

}  // namespace sky
