#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "kits/weapons/Launcher.h"

namespace sky {

// What one aircraft's gun does at its stored power levels (0..4 each).
struct GunStats {
    float spread = 0.0f;  // degrees off the nose, at most
    float damage = 0.0f;  // per round
    float range = 0.0f;   // metres a round flies
    int magazine = 0;     // rounds before a reload
};

// The gun's figures at the power levels bought in the hangar (out-of-range levels clamp).
GunStats GunStatsFor(int accuracyLevel, int damageLevel, int rangeLevel, int magazineLevel);

// On the player's aircraft: fires its gun (a Launcher on the nose) while the
// "Shoot" button is held, and not while the game is paused. The gun swings its
// muzzles to the nearest object tagged "Enemy" within `assistCone` degrees of the
// nose and within range (a thumb on a phone cannot lay a gun on a truck), and
// fires straight ahead otherwise. Each time the aircraft
// is switched on it takes the gun's accuracy, damage, range and magazine from the
// weapon powers stored for this aircraft number, so an upgrade bought in the
// hangar shows in the next flight.
class AircraftGun : public Component {
    SKY_COMPONENT(AircraftGun)
public:
    static void Reflect(ClassBuilder<AircraftGun>& c);

    static constexpr std::string_view kShootButton = "Shoot";

    Ref<Launcher> launcher;
    int gunIndex = 0;
    float assistCone = 12.0f;
    Ref<GameObject> aimedAt;  // the enemy the last shot was laid on, or empty

    void OnEnable() override;
    void Update() override;

    // Reads the four levels and sets the launcher from them.
    void ApplyPowers();

private:
    void Aim();
};

}  // namespace sky
