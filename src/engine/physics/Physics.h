#pragma once

namespace sky {

class Engine;

// The physics service of the engine: rigid bodies and colliders of the scene's
// objects, stepped with the fixed step.
class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    void Step(double dt);

private:
    Engine& engine_;
};

}  // namespace sky
