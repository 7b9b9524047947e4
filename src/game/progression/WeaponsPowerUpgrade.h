#pragma once

#include <array>
#include <string>

namespace sky {

// The four powers of a gun, in the order of every four-slot list of the weapon panel.
enum class GunPower { Acc = 0, Damage = 1, Range = 2, Magzine = 3 };
inline constexpr int kGunPowers = 4;
inline constexpr int kMaxGunPowerLevel = 4;  // levels are 0..4, shown as LEVEL 1..5

// The gun of one aircraft as the weapon panel holds it (set with the panel).
struct WeaponsPowerUpgrade {
    std::string weaponUname;
    int weaponIndex = 0;  // the aircraft whose stored levels apply; equals the record's place
    // Bar values: the base as set with the panel, then base + 0.05 x level.
    float AccUp = 0.0f;
    float DamageUp = 0.0f;
    float RangeUp = 0.0f;
    float MagzineUp = 0.0f;
    // Coin price of the next level, by the current level 0..3.
    std::array<int, 4> AccupgradePrice{};
    std::array<int, 4> DamageupgradePrice{};
    std::array<int, 4> RangeupgradePrice{};
    std::array<int, 4> MagzineupgradePrice{};

    float& Bar(int power) {
        switch (power) {
            case 0:
                return AccUp;
            case 1:
                return DamageUp;
            case 2:
                return RangeUp;
            default:
                return MagzineUp;
        }
    }
    const std::array<int, 4>& Prices(int power) const {
        switch (power) {
            case 0:
                return AccupgradePrice;
            case 1:
                return DamageupgradePrice;
            case 2:
                return RangeupgradePrice;
            default:
                return MagzineupgradePrice;
        }
    }
};

}  // namespace sky
