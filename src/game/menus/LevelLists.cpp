/*
 * Opens level buttons by child position: a child without a Button is skipped but still uses up an
 * index, and a null parent does nothing.
 */
#include "game/menus/LevelLists.h"

#include "engine/ui/Button.h"

namespace sky::levels {

void OpenUpTo(GameObject* buttonParent, int lastIndex) {
    if (!buttonParent || lastIndex < 0) return;
    const auto& children = buttonParent->transform().children();
    for (std::size_t i = 0; i < children.size() && static_cast<int>(i) <= lastIndex; ++i) {
        if (auto* button = children[i]->gameObject().GetComponent<Button>()) button->interactable = true;
    }
}

}  // namespace sky::levels
