#pragma once

#include "engine/core/Engine.h"

namespace sky {

// An effect that hides itself when its animation ends: the end of the first state
// of its animator's controller calls MyTask, which hides the object.
class Animationdeactivator : public Component {
    SKY_COMPONENT(Animationdeactivator)
public:
    static void Reflect(ClassBuilder<Animationdeactivator>& c);

    float clipLength = 0.0f;  // of the first clip, read when it first becomes active

    void Start() override;
    void Update() override;
    void MyTask();
};

}  // namespace sky
