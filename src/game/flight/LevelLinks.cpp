/*
 * Looks up a component's field by name through reflection and returns an empty Ref when the lookup
 * fails.
 */
#include "game/flight/LevelLinks.h"

#include "engine/core/Reflection.h"

namespace sky::flight {

Ref<GameObject> ObjectField(const Component& component, std::string_view field) {
    const FieldInfo* f = component.Class().FindField(field);
    if (!f || !f->get) return {};
    const FieldValue v = f->get(component);
    // A field of another type also yields an empty Ref.
    if (const auto* object = std::get_if<Ref<GameObject>>(&v.value)) return *object;
    return {};
}

}  // namespace sky::flight
