/*
 * Switches the backdrop object on and off from the component's enable and disable callbacks, if
 * one is set.
 */
#include "engine/ui/DialogBackdrop.h"

namespace sky {

void DialogBackdrop::Reflect(ClassBuilder<DialogBackdrop>& c) { c.Field("backdrop", &DialogBackdrop::backdrop); }

void DialogBackdrop::OnEnable() {
    if (backdrop) backdrop->SetActive(true);
}

void DialogBackdrop::OnDisable() {
    if (backdrop) backdrop->SetActive(false);
}

}  // namespace sky
