/*
 * Shows and raises the four powers of the current aircraft's gun. The store holds the levels and
 * video counts; the bars are in-memory values that Awake builds from the stored levels and
 * UpgradeStats moves on afterwards. A purchase and a finished run of videos both end in LevelUp,
 * and both operations redraw through DisplayGunPower, whatever the outcome. That redraw also
 * refreshes the cached levels behind Shown, which the video path relies on, so a change of
 * aircraft must be followed by Refresh.
 */
#include "game/progression/PowersUpgradeScript.h"

#include <cassert>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"
#include "game/rewards/RewardedVideo.h"

namespace sky {
namespace {

using KeyOf = std::string (*)(int);
// clang-format off
constexpr KeyOf kLevelKey[kGunPowers] = {&keys::GunAcc,    &keys::GunDamage,    &keys::GunRange,    &keys::GunMagzine};
// Indexed by the same power number k as kLevelKey, Shown and the widget arrays below. Their order
// must stay the same, or one power's videos would count for another.
constexpr KeyOf kVideoKey[kGunPowers] = {&keys::GunAccVid, &keys::GunDamageVid, &keys::GunRangeVid, &keys::GunMagzineVid};
// clang-format on

// Challenges this panel completes: accuracy reaching level 1, magazine reaching level 2.
struct PowerChallenge {
    int power;
    // Compared for equality with the level just reached, so the challenge is marked at that step
    // and not at later ones.
    int level;
    int mission;
};
// clang-format off
constexpr PowerChallenge kChallenges[] = {
    {static_cast<int>(GunPower::Acc),     1, 7},
    {static_cast<int>(GunPower::Magzine), 2, 14},
};
// clang-format on

void ShowButton(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) {
        b->interactable = shown;
        b->gameObject().SetActive(shown);
    }
}

// A text list shorter than the number of powers is allowed: the rows it lacks are skipped.
void SetText(const std::vector<Ref<Text>>& texts, int i, std::string value) {
    if (i < static_cast<int>(texts.size())) {
        if (Text* t = texts[static_cast<std::size_t>(i)].Get()) t->text = std::move(value);
    }
}

}  // namespace

void PowersUpgradeScript::Reflect(ClassBuilder<PowersUpgradeScript>& c) {
    c.Action("DisplayGunPower", &PowersUpgradeScript::DisplayGunPower);
    c.Action("PurchasePower", &PowersUpgradeScript::PurchasePower);
    c.Action("WatchAdRewardCalls", &PowersUpgradeScript::WatchAdRewardCalls);
    c.Action("UpgradeStats", &PowersUpgradeScript::UpgradeStats);
    c.Action("Refresh", &PowersUpgradeScript::Refresh);
    c.Field("powerUpAcc", &PowersUpgradeScript::powerUpAcc);
    c.Field("powerUpDamage", &PowersUpgradeScript::powerUpDamage);
    c.Field("powerUpRange", &PowersUpgradeScript::powerUpRange);
    c.Field("powerUpMagzine", &PowersUpgradeScript::powerUpMagzine);
    c.Field("watchVidAcc", &PowersUpgradeScript::watchVidAcc);
    c.Field("watchVidDamage", &PowersUpgradeScript::watchVidDamage);
    c.Field("watchVidUpRange", &PowersUpgradeScript::watchVidUpRange);
    c.Field("watchVidUpMagzine", &PowersUpgradeScript::watchVidUpMagzine);
    c.Field("notEnoughCoins2", &PowersUpgradeScript::notEnoughCoins2);
    c.Field("levelNum", &PowersUpgradeScript::levelNum);
    c.Field("watchVidTimes", &PowersUpgradeScript::watchVidTimes);
    c.Field("powerUpPrices", &PowersUpgradeScript::powerUpPrices);
    c.Field("watchVidMax", &PowersUpgradeScript::watchVidMax);
    c.Field("powerUpgraded", &PowersUpgradeScript::powerUpgraded);
    c.Field("confetti", &PowersUpgradeScript::confetti);
    c.Field("accP", &PowersUpgradeScript::accP);
    c.Field("damageP", &PowersUpgradeScript::damageP);
    c.Field("rangeP", &PowersUpgradeScript::rangeP);
    c.Field("magzineP", &PowersUpgradeScript::magzineP);
    c.Field("accInc", &PowersUpgradeScript::accInc);
    c.Field("damageInc", &PowersUpgradeScript::damageInc);
    c.Field("rangeInc", &PowersUpgradeScript::rangeInc);
    c.Field("magzineInc", &PowersUpgradeScript::magzineInc);
    c.Field("gunModels", &PowersUpgradeScript::gunModels);
    c.Field("accStat", &PowersUpgradeScript::accStat);
    c.Field("damageStat", &PowersUpgradeScript::damageStat);
    c.Field("rangeStat", &PowersUpgradeScript::rangeStat);
    c.Field("magzineStat", &PowersUpgradeScript::magzineStat);
    c.Field("gunName", &PowersUpgradeScript::gunName);
}

Ref<PowersUpgradeScript> PowersUpgradeScript::Of(const Engine& engine) {
    // The static instance is shared by every engine in the process, so it counts only if it
    // belongs to this engine and is live. Otherwise the search by type decides.
    if (PowersUpgradeScript* shown = instance.Get(); shown && &shown->engine() == &engine && shown->IsLive())
        return shown;
    return engine.FindObjectOfType<PowersUpgradeScript>();
}

// ---- lifecycle -------------------------------------------------------------------

void PowersUpgradeScript::Awake() {
    // The bars start from their bases and take 0.05 per level already bought.
    PreferencesStore& prefs = engine().prefs();
    for (std::size_t i = 0; i < weaponsPowerUpgrades.size(); ++i) {
        // Every operation finds a gun by its place in the list.
        assert(weaponsPowerUpgrades[i].weaponIndex == static_cast<int>(i));
    }
    // Adds to the bars in place, so a second run on the same records would count the levels twice.
    // A stored level of 3 lifts a bar by 0.15. The step has to agree with accInc and its siblings,
    // which UpgradeStats uses, or a bar would change its length at the next load.
    for (WeaponsPowerUpgrade& w : weaponsPowerUpgrades) {
        for (int k = 0; k < kGunPowers; ++k)
            w.Bar(k) += 0.05f * static_cast<float>(prefs.GetInt(kLevelKey[k](w.weaponIndex), 0));
    }
}

void PowersUpgradeScript::Start() {
    instance = this;
    // The rewarded videos credit this panel when their video has played.
    RewardedVideo::SetPowerVideoReceiver(*this);
}

void PowersUpgradeScript::OnEnable() { Refresh(); }

void PowersUpgradeScript::OnDestroy() {
    // A panel that started later has already taken over the instance and must keep it.
    if (instance.Get() == this) instance = nullptr;
    RewardedVideo::ClearPowerVideoReceiver(*this);
}

void PowersUpgradeScript::Refresh() { DisplayGunPower(engine().prefs().GetInt(keys::kClickedPlane, 0)); }

// ---- the panel -------------------------------------------------------------------

int PowersUpgradeScript::Shown(int power) const {
    const int shown[kGunPowers] = {accP, damageP, rangeP, magzineP};
    return shown[power];
}

// The index chooses the bars and the gun name; levels, rows and models follow the stored aircraft.
// The calls in this class pass the stored aircraft as the index, so both agree.
void PowersUpgradeScript::DisplayGunPower(int index) {
    PreferencesStore& prefs = engine().prefs();
    const int n = prefs.GetInt(keys::kClickedPlane, 0);
    accP = prefs.GetInt(keys::GunAcc(n), 0);
    damageP = prefs.GetInt(keys::GunDamage(n), 0);
    rangeP = prefs.GetInt(keys::GunRange(n), 0);
    magzineP = prefs.GetInt(keys::GunMagzine(n), 0);
    if (index >= 0 && index < static_cast<int>(weaponsPowerUpgrades.size())) {
        WeaponsPowerUpgrade& w = weaponsPowerUpgrades[static_cast<std::size_t>(index)];
        const Ref<Image>* bars[kGunPowers] = {&accStat, &damageStat, &rangeStat, &magzineStat};
        for (int k = 0; k < kGunPowers; ++k) {
            if (Image* bar = bars[k]->Get()) bar->SetFillAmount(w.Bar(k));
        }
        if (Text* name = gunName.Get()) name->text = w.weaponUname;
    }
    for (int k = 0; k < kGunPowers; ++k) ShowRow(k, Shown(k), n);
    // An aircraft number without a model leaves every model hidden.
    for (std::size_t i = 0; i < gunModels.size(); ++i) SetActive(gunModels[i], static_cast<int>(i) == n);
    if (Text* coins = coinsText.Get()) coins->text = "Hours: " + std::to_string(prefs.GetInt(keys::kPoints, 0));
}

void PowersUpgradeScript::ShowRow(int k, int level, int n) {
    const Ref<Button>* coin[kGunPowers] = {&powerUpAcc, &powerUpDamage, &powerUpRange, &powerUpMagzine};
    const Ref<Button>* video[kGunPowers] = {&watchVidAcc, &watchVidDamage, &watchVidUpRange, &watchVidUpMagzine};
    const bool open = level < kMaxGunPowerLevel;
    ShowButton(*coin[k], open);
    ShowButton(*video[k], open);
    const bool hasRecord = n >= 0 && n < static_cast<int>(weaponsPowerUpgrades.size());
    // The entry at the current level is the price of the next one: at level 2 the row shows
    // Prices(k)[2], the cost of reaching level 3. At the top level there is no such entry to read.
    if (open && level >= 0 && hasRecord) {
        SetText(powerUpPrices, k,
                std::to_string(
                    weaponsPowerUpgrades[static_cast<std::size_t>(n)].Prices(k)[static_cast<std::size_t>(level)]));
    }
    std::string videos;
    // At level 1 with one video watched, the default limits {2, 3, 3, 4} give "1/3". Without a
    // limit for the level the text is cleared, so no count from another gun stays behind.
    if (open && level >= 0 && level < static_cast<int>(watchVidMax.size())) {
        videos = std::to_string(engine().prefs().GetInt(kVideoKey[k](n), 0)) + "/" +
                 std::to_string(watchVidMax[static_cast<std::size_t>(level)]);
    }
    SetText(watchVidTimes, k, videos);
    // Levels are stored from 0 but shown from 1. The saturating add keeps a huge stored value from
    // overflowing.
    SetText(levelNum, k, "LEVEL " + std::to_string(SaturatingAdd(level, 1)));
}

void PowersUpgradeScript::PurchasePower(int k) {
    PreferencesStore& prefs = engine().prefs();
    const int n = prefs.GetInt(keys::kClickedPlane, 0);
    const bool known = n >= 0 && n < static_cast<int>(weaponsPowerUpgrades.size());
    // An unknown power becomes level -1, which fails the test below before k can index a table.
    const int level = k >= 0 && k < kGunPowers ? prefs.GetInt(kLevelKey[k](n), 0) : -1;
    if (known && level >= 0 && level < kMaxGunPowerLevel) {
        const int price = weaponsPowerUpgrades[static_cast<std::size_t>(n)].Prices(k)[static_cast<std::size_t>(level)];
        if (prefs.GetInt(keys::kPoints, 0) < price) {
            SetActive(notEnoughCoins2, true);
        } else {
            // The price was read for the old level, so it is settled before LevelUp changes the
            // level.
            AddCoins(prefs, -price);
            LevelUp(n, k);
            prefs.Flush();  // the payment and the level together
            if (k == static_cast<int>(GunPower::Magzine))
                engine().log().Info("Now Weapon Magzine" + std::to_string(prefs.GetInt(keys::GunMagzineVid(n), 0)));
        }
    } else if (k >= 0 && k < kGunPowers && !known) {
        engine().log().Error("PowersUpgradeScript: aircraft " + std::to_string(n) + " has no gun record");
    }
    // Also runs after a refusal, so the panel agrees with the store in either case.
    DisplayGunPower(n);
}

void PowersUpgradeScript::WatchAdRewardCalls(int k) {
    PreferencesStore& prefs = engine().prefs();
    const int n = prefs.GetInt(keys::kClickedPlane, 0);
    if (k >= 0 && k < kGunPowers && Shown(k) < kMaxGunPowerLevel) {
        if (k == static_cast<int>(GunPower::Magzine))
            engine().log().Info("Now Weapon Magzine" + std::to_string(prefs.GetInt(keys::GunMagzine(n), 0)));
        // Counts the video first and then compares. At level 0 the default limit is 2: the first
        // video stores 1 and changes nothing more, the second stores 2 and wins the level. A count
        // already above the limit wins it too.
        const int count = AddToStoredInt(prefs, kVideoKey[k](n), 1);
        const int level = Shown(k);
        if (level >= 0 && level < static_cast<int>(watchVidMax.size()) &&
            count >= watchVidMax[static_cast<std::size_t>(level)]) {
            LevelUp(n, k);
        }
    }
    DisplayGunPower(n);
}

// One level more for power k of aircraft n, by coins or by videos.
void PowersUpgradeScript::LevelUp(int n, int k) {
    PreferencesStore& prefs = engine().prefs();
    // This is the level after the raise, which is what the challenge table expects: accuracy going
    // from 0 to 1 matches its first row.
    const int level = AddToStoredInt(prefs, kLevelKey[k](n), 1);
    // The run of videos starts afresh for the next level. A level bought with coins also drops the
    // videos watched so far.
    prefs.SetInt(kVideoKey[k](n), 0);
    if (k < static_cast<int>(powerUpgraded.size())) SetActive(powerUpgraded[static_cast<std::size_t>(k)], true);
    for (const Ref<GameObject>& effect : confetti) SetActive(effect, true);
    // UpgradeStats takes no argument, so the power has to be handed over here before the call.
    upgradedPower_ = k;
    UpgradeStats();
    for (const PowerChallenge& c : kChallenges) {
        if (c.power == k && c.level == level) prefs.SetInt(keys::MissionDone(c.mission), 1);
    }
}

void PowersUpgradeScript::UpgradeStats() {
    const int k = upgradedPower_;
    // Uses up the request: calling the action again without a new LevelUp leaves the bars alone.
    upgradedPower_ = -1;
    const int n = engine().prefs().GetInt(keys::kClickedPlane, 0);
    if (k < 0 || n < 0 || n >= static_cast<int>(weaponsPowerUpgrades.size())) return;
    const float inc[kGunPowers] = {accInc, damageInc, rangeInc, magzineInc};
    // Changes the value in memory; the bar on screen follows at the next DisplayGunPower.
    weaponsPowerUpgrades[static_cast<std::size_t>(n)].Bar(k) += inc[k];
}

}  // namespace sky
