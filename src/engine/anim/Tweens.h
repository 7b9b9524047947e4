#pragma once

namespace sky {

class Engine;

// Ready-made animations by id.
class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}

private:
    Engine& engine_;
};

}  // namespace sky
