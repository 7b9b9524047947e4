/*
 * Registers a control's two state flags with reflection and tests whether it takes input, asking
 * the groups above only when its own flag and liveness pass.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sky {

void Selectable::Reflect(ClassBuilder<Selectable>& c) {
    c.Field("interactable", &Selectable::interactable);
    c.Field("highlighted", &Selectable::highlighted_);
}

bool Selectable::IsInteractable() const { return interactable && IsLive() && ui::GroupsAllowInteraction(gameObject()); }

}  // namespace sky
