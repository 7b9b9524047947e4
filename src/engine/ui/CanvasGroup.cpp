/*
 * Registers the group's alpha and its two gating flags as named reflected fields.
 */
#include "engine/ui/CanvasGroup.h"

namespace sky {

void CanvasGroup::Reflect(ClassBuilder<CanvasGroup>& c) {
    c.Field("alpha", &CanvasGroup::alpha);
    c.Field("interactable", &CanvasGroup::interactable);
    c.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace sky
