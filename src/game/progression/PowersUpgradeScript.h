#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/WeaponsPowerUpgrade.h"

namespace sky {

// The hangar panel that raises the four powers of the gun of the aircraft in
// "ClickedPlane": each level bought with coins, or earned with a run of rewarded
// videos. Levels and video counts live in the store per aircraft ("Gun3Damage",
// "Gun3DamageVid"); the bars show base + 0.05 x level.
class PowersUpgradeScript : public Component {
    SKY_COMPONENT(PowersUpgradeScript)
public:
    static void Reflect(ClassBuilder<PowersUpgradeScript>& c);

    // The panel that started last; other components (the rewarded videos) reach it here.
    static inline Ref<PowersUpgradeScript> instance;
    // This engine's live panel: the started one, else the first found by type; empty when none.
    static Ref<PowersUpgradeScript> Of(const Engine& engine);

    std::vector<WeaponsPowerUpgrade> weaponsPowerUpgrades;
    Ref<Button> powerUpAcc, powerUpDamage, powerUpRange, powerUpMagzine;
    Ref<Button> watchVidAcc, watchVidDamage, watchVidUpRange, watchVidUpMagzine;
    Ref<GameObject> notEnoughCoins2;
    std::vector<Ref<Text>> levelNum;       // 4
    std::vector<Ref<Text>> watchVidTimes;  // 4
    std::vector<Ref<Text>> powerUpPrices;  // 4
    std::vector<int> watchVidMax{2, 3, 3, 4};
    Ref<Image> accStat, damageStat, rangeStat, magzineStat;  // filled bars
    std::vector<Ref<GameObject>> powerUpgraded;              // 4
    std::vector<Ref<GameObject>> confetti;
    int accP = 0, damageP = 0, rangeP = 0, magzineP = 0;
    float accInc = 0.05f, damageInc = 0.05f, rangeInc = 0.05f, magzineInc = 0.05f;
    // The hangar's gun models, by aircraft: the shown one follows "ClickedPlane".
    std::vector<Ref<GameObject>> gunModels;
    Ref<Text> gunName;
    Ref<Text> coinsText;

    void DisplayGunPower(int index);
    void PurchasePower(int index);
    void WatchAdRewardCalls(int index);
    void UpgradeStats();
    void Refresh();  // DisplayGunPower("ClickedPlane")

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    int Shown(int power) const;
    void LevelUp(int aircraft, int power);
    void ShowRow(int power, int level, int aircraft);
    int upgradedPower_ = -1;  // the power UpgradeStats raises
};

}  // namespace sky
