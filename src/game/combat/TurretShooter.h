#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "kits/pathmover/PathMover.h"
#include "kits/weapons/Launcher.h"

namespace sky {

// A gun emplacement (or a gun on a moving carrier): while the player's aircraft
// is within 500 m it fires its launchers every frame, and the launchers pace their
// own fire; a carrier on a path stops to shoot and drives on when the aircraft has
// gone. The distance is measured once a second, from 0.1 s after it starts.
class TurretShooter : public Component {
    SKY_COMPONENT(TurretShooter)
public:
    static void Reflect(ClassBuilder<TurretShooter>& c);

    static constexpr float kRadius = 500.0f;
    static constexpr float kPatrolSpeed = 5.0f;

    std::vector<Ref<Launcher>> launchers;
    Ref<PathMover> spline;
    Ref<GameObject> player;
    float dist = 0.0f;
    bool inRadius = false;
    // Turns each launcher to the aircraft before it fires (a gun that shoots where it
    // happens to point would never hit).
    bool aimLaunchers = true;

    void Start() override;
    void Update() override;

    // The once-a-second range check.
    void MeasureDistance();
};

}  // namespace sky
