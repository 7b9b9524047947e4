#include "game/flight/LevelLinks.h"

#include "engine/core/Reflection.h"

namespace sky::flight {

Ref<GameObject> ObjectField(const Component& component, std::string_view field) {
    const FieldInfo* f = component.Class().FindField(field);
    if (!f || !f->get) return {};
    const FieldValue v = f->get(component);
    if (const auto* object = std::get_if<Ref<GameObject>>(&v.value)) return *object;
    return {};
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace sky::flight
