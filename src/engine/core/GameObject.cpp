/*
 * Combines an object's own switch with its parent's state to get activeInHierarchy_, and passes
 * components to the engine, which is told again whenever that state is recomputed. A change flows
 * from SetActive through OnHierarchyChanged, which brackets the walk, to PropagateActive, which
 * updates parents before their children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace sky {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t callbacks) {
    Component& c = *component;
    c.owner_ = this;
    c.callbacks_ = callbacks;
    engine_.Register(c);
    // Listed before Attached, so code run from there can find the component with GetComponent; c
    // stays valid because only the owning pointer moves.
    components_.push_back(std::move(component));
    engine_.Attached(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyChanged(wasActive);
}

void GameObject::OnHierarchyChanged(bool wasActive) {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Under an inactive parent, SetActive(true) changes only activeSelf_: now is still false, so
    // no walk starts.
    if (now == wasActive && now == activeInHierarchy_) return;
    // Callbacks on the way may destroy what the walk is about to visit.
    struct Walk {
        Engine& engine;
        explicit Walk(Engine& e) : engine(e) { engine.BeginActivation(); }
        ~Walk() { engine.EndActivation(); }
    } walk(engine_);
    PropagateActive();
}

void GameObject::PropagateActive() {
    const Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) engine_.RefreshLiveness(*components_[i]);
    // Copied because callbacks may change the live child list; a child moved to another parent
    // meanwhile is skipped below.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        if (child->parent() == &transform_) child->gameObject().PropagateActive();
    }
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace sky
