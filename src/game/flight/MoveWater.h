#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Renderer;

// Scrolls its renderer's texture every physics step: the sea moves.
class MoveWater : public Component {
    SKY_COMPONENT(MoveWater)
public:
    static void Reflect(ClassBuilder<MoveWater>& c);

    float speedX = 0.1f;
    float speedY = 0.1f;

    void Start() override;
    void FixedUpdate() override;

private:
    Vec2 offset_{0.0f};
};

}  // namespace sky
