#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Faces its target every physics step, in step with the aircraft it watches.
class lookat : public Component {
    SKY_COMPONENT(lookat)
public:
    static void Reflect(ClassBuilder<lookat>& c);

    Ref<GameObject> Target;

    void FixedUpdate() override;
};

}  // namespace sky
