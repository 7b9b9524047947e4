/*
 * Steps a state machine over named states, with parameters of every kind held as floats in one
 * map. Update makes sure a state is entered, advances its time, tries the transitions and, if none
 * is taken, handles the end of the clip. States are looked up by name, so a missing one gives null
 * and is checked before use.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace sky {

const AnimatorState* AnimatorController::Find(std::string_view name) const {
    for (const AnimatorState& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::Reflect(ClassBuilder<Animator>& c) {
    c.Action("Play", &Animator::Play);
    c.Action("SetTrigger", &Animator::SetTrigger);
    c.Action("ResetTrigger", &Animator::ResetTrigger);
    c.Field("currentState", &Animator::currentState_);
    c.Field("speed", &Animator::speed);
}

float Animator::Get(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second.value;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = controller.Find(currentState_);
    // A state without length counts as fully played, so a transition with the default exit time of
    // 1 can leave it at once.
    return s && s->length > 0.0f ? stateTime_ / s->length : 1.0f;
}

void Animator::Play(const std::string& state) {
    const AnimatorState* s = controller.Find(state);
    if (!s) {
        engine().log().Error("Animator '" + gameObject().Path() + "': no state '" + state + "'");
        return;
    }
    Enter(*s);
}

void Animator::EnterDefault() {
    // Awake, Start and Update each call this: once a state is set, by Play too, it does nothing,
    // and a controller filled in late still gets its first state.
    if (!currentState_.empty() || controller.states.empty()) return;
    const AnimatorState* s = controller.Find(controller.defaultState);
    Enter(s ? *s : controller.states.front());
}

void Animator::Enter(const AnimatorState& state) {
    currentState_ = state.name;
    stateTime_ = 0.0f;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const float v = Get(c.parameter);
    switch (c.test) {
        case ConditionTest::If:
            return v != 0.0f;
        case ConditionTest::IfNot:
            return v == 0.0f;
        case ConditionTest::Greater:
            return v > c.threshold;
        case ConditionTest::Less:
            return v < c.threshold;
        case ConditionTest::Equals:
            return v == c.threshold;
        case ConditionTest::NotEqual:
            return v != c.threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    for (const AnimatorTransition& t : controller.transitions) {
        // With an empty `from`, the current state is excluded as a target; otherwise a condition
        // that stays true would restart it in every Update.
        const bool fromHere = t.from.empty() ? t.to != currentState_ : t.from == currentState_;
        if (!fromHere) continue;
        if ((t.hasExitTime || t.conditions.empty()) && normalizedTime() < t.exitTime) continue;
        bool all = true;
        for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
        if (!all) continue;
        const AnimatorState* to = controller.Find(t.to);
        if (!to) continue;
        // Triggers are spent only now that the move is certain; cleared earlier, a transition that
        // fails on another condition would swallow them.
        for (const AnimatorCondition& c : t.conditions) {
            auto it = parameters_.find(c.parameter);
            if (it != parameters_.end() && it->second.kind == Kind::Trigger) it->second.value = 0.0f;
        }
        Enter(*to);
        return true;
    }
    return false;
}

void Animator::Update() {
    EnterDefault();
    const AnimatorState* state = controller.Find(currentState_);
    if (!state) return;
    const float dt = unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
    stateTime_ += dt * speed * state->speed;
    // Transitions come before the wrap, so a looping state can meet an exit time of 1: with length
    // 2 and time 2.1 the fraction is 1.05, but after the wrap it would be 0.05.
    if (TryTransitions()) return;
    if (state->length > 0.0f && stateTime_ >= state->length) {
        if (state->loop) {
            stateTime_ = std::fmod(stateTime_, state->length);
        } else if (const AnimatorState* next = controller.Find(state->next)) {
            Enter(*next);
        } else {
            stateTime_ = state->length;
        }
    }
}

}  // namespace sky
