#pragma once

#include "engine/core/Engine.h"

namespace sky::levels {

// Makes the level buttons of children 0..lastIndex of buttonParent interactable.
// Indexes past the last child are ignored; a negative lastIndex opens nothing.
void OpenUpTo(GameObject* buttonParent, int lastIndex);
inline void OpenFirst(GameObject* buttonParent, int count) { OpenUpTo(buttonParent, count - 1); }

}  // namespace sky::levels
