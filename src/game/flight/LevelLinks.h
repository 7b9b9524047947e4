#pragma once

#include <string_view>

#include "engine/core/Engine.h"

namespace sky::flight {

// An object field of a component read by its registered name: for the level screens'
// and controller's panels that a level object shows when the scene has them, and
// skips quietly when it has none.
Ref<GameObject> ObjectField(const Component& component, std::string_view field);

}  // namespace sky::flight
