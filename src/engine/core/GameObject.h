#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "engine/core/Transform.h"

namespace sky {

class Engine;

// A named object of a scene: tag, layer, activation, a transform and the
// components that give it behaviour. Owned by the engine; refer to it by Ref.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and Awake on first activation) down the hierarchy.
    void SetActive(bool active);
    // Marked for destruction; it stops updating now and is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Added active and enabled: Awake and OnEnable run at once when the object is
    // active (and no scene or template is being built), Start before its first update.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        T::StaticClass();  // registers the class by name on first use
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), CallbacksOf<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Objects made earlier have smaller numbers; ties between lists break on it.
    std::uint64_t creationOrder() const { return creationOrder_; }

    // "Root/Child" style path from the top of the hierarchy.
    std::string Path() const;

private:
    friend class Engine;
    friend class Transform;

    template <class T>
    static constexpr std::uint8_t CallbacksOf() {
        std::uint8_t bits = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kCallsUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kCallsLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kCallsFixedUpdate;
        return bits;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, std::uint8_t callbacks);
    // Recomputes activeInHierarchy here and below after a change of activation or parent.
    void OnHierarchyChanged(bool wasActive);
    void PropagateActive();

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    std::uint64_t creationOrder_ = 0;
    std::size_t slot_ = 0;  // its index in the engine's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Switches a referenced object, or a referenced component's object, on or off;
// an empty handle is skipped, as the game's optional references are.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
template <class T>
requires std::is_base_of_v<Component, T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace sky
