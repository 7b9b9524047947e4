#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// On the player's aircraft: counts the rings it flies through. A ring stays shown,
// so after each counted ring the collector locks for 3 s of game time; one pass
// through a ring's trigger then counts once.
class RingsCountNew : public Component {
    SKY_COMPONENT(RingsCountNew)
public:
    static void Reflect(ClassBuilder<RingsCountNew>& c);

    static constexpr float kLockSeconds = 3.0f;

    std::string chekcPointSound;
    bool once = true;  // a ring may be counted now

    void OnTriggerEnter(Collider& other) override;
    void ResetOnce();
    void kinematicFalse();
};

}  // namespace sky
