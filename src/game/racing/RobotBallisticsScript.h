#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "kits/weapons/Launcher.h"

namespace sky {

// The racing car's fire control: finds the object tagged "Player" (every frame
// until there is one), takes every launcher on it and below, and fires them all
// while the fire button is held.
class RobotBallisticsScript : public Component {
    SKY_COMPONENT(RobotBallisticsScript)
public:
    static void Reflect(ClassBuilder<RobotBallisticsScript>& c);

    static inline Ref<RobotBallisticsScript> instance;  // the one started last

    bool isShooting = false;
    std::vector<Ref<Launcher>> launchers;
    Ref<GameObject> player;

    void SetShootingState(bool state) { isShooting = state; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine FindPlayer();
};

}  // namespace sky
