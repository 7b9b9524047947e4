/*
 * Passes a component's requests on to its owner, the engine and the scheduler. Delayed calls first
 * look the action up in the component's class, so an unknown name, or an action that takes an
 * argument, is logged and dropped before it is scheduled. The engine is reached through owner_,
 * which must be set before that.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace sky {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Reads enabled_ to decide between OnEnable and OnDisable, so the flag has to change first.
    engine().RefreshLiveness(*this);
}

FieldValue Component::ScriptValue() const { return FieldValue{Ref<GameObject>(owner_)}; }

void Component::Invoke(std::string_view action, float delaySeconds) {
    const ActionInfo* info = Class().FindAction(action);
    if (!info || info->arg != ArgKind::None) {
        engine().log().Error(Class().name + ": Invoke of unknown action '" + std::string(action) + "' on '" +
                             owner_->Path() + "'");
        return;
    }
    engine().scheduler().Invoke(*this, *info, delaySeconds, -1.0);
}

void Component::InvokeRepeating(std::string_view action, float delaySeconds, float repeatSeconds) {
    const ActionInfo* info = Class().FindAction(action);
    if (!info || info->arg != ArgKind::None) {
        engine().log().Error(Class().name + ": InvokeRepeating of unknown action '" + std::string(action) + "' on '" +
                             owner_->Path() + "'");
        return;
    }
    // Raised to zero because Invoke passes a negative repeat for its single call: -0.5 must not
    // look like one.
    engine().scheduler().Invoke(*this, *info, delaySeconds, repeatSeconds < 0.0f ? 0.0f : repeatSeconds);
}

void Component::CancelInvoke() { engine().scheduler().CancelInvokes(*this, {}); }
void Component::CancelInvoke(std::string_view action) {
    // CancelInvoke() hands the scheduler an empty name to cancel everything; a caller's empty name
    // must not do the same.
    if (!action.empty()) engine().scheduler().CancelInvokes(*this, action);
}
bool Component::IsInvoking(std::string_view action) const {
    return !action.empty() && engine().scheduler().IsInvoking(*this, action);
}
bool Component::IsInvoking() const { return !invokes_.empty(); }

RoutineId Component::StartCoroutine(Routine routine) {
    // Like a routine started on an inactive object elsewhere, it would never run.
    if (!owner_->activeInHierarchy() || destroyed_) return {};
    return engine().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (id) engine().scheduler().Stop(id);
}

void Component::StopAllCoroutines() { engine().scheduler().StopAll(*this); }

}  // namespace sky
