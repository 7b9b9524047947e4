#include "game/flight/Animationdeactivator.h"

#include "engine/anim/Animator.h"

namespace sky {

void Animationdeactivator::Reflect(ClassBuilder<Animationdeactivator>& c) {
    c.Field("clipLength", &Animationdeactivator::clipLength);
    c.Action("MyTask", &Animationdeactivator::MyTask);
}

void Animationdeactivator::Start() {
    const auto* animator = gameObject().GetComponent<Animator>();
    if (animator && !animator->controller.states.empty()) clipLength = animator->controller.states.front().length;
}

void Animationdeactivator::Update() {
    // The engine's clips carry no events of their own, so the end of the clip is
    // watched here: the first state played through to its length.
    const auto* animator = gameObject().GetComponent<Animator>();
    if (!animator || animator->controller.states.empty()) return;
    const AnimatorState& first = animator->controller.states.front();
    if (animator->currentState() == first.name && animator->stateTime() >= clipLength) MyTask();
}

void Animationdeactivator::MyTask() { gameObject().SetActive(false); }

}  // namespace sky
