/*
 * Gives an aircraft when the object is enabled in mode 2 at a level listed in Offers, once per
 * offer for as long as its flag is kept. OnEnable reads level and mode from the preferences,
 * selects the aircraft, sets the flag and shows the offer's panel with bg; ClosePresentation hides
 * them again.
 */
#include "game/rewards/rewardedPlane.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void rewardedPlane::Reflect(ClassBuilder<rewardedPlane>& c) {
    c.Action("ClosePresentation", &rewardedPlane::ClosePresentation);
    c.Field("bg", &rewardedPlane::bg);
    c.Field("panels", &rewardedPlane::panels);
    c.Field("modeNumber", &rewardedPlane::modeNumber);
    c.Field("levelno", &rewardedPlane::levelno);
}

const std::vector<rewardedPlane::Offer>& rewardedPlane::Offers() {
    // clang-format off
    static const std::vector<Offer> offers = {
        // level  once-only flag    panel  aircraft
        {1,       keys::kCP,        0,     4},
        {5,       keys::kJet,       1,     5},
        {8,       keys::kDPlane,    2,     6},
        {11,      keys::kVPlane,    3,     7},
        {15,      keys::kBoeing747, 4,     8},
        {18,      keys::kHeli,      5,     9},
    };
    // clang-format on
    return offers;
}

void rewardedPlane::OnEnable() {
    PreferencesStore& prefs = engine().prefs();
    levelno = prefs.GetInt(keys::kCurrentLevel);
    modeNumber = prefs.GetInt(keys::kMode);
    if (modeNumber != 2) return;
    for (const Offer& offer : Offers()) {
        // Level 8 with its flag at 0 opens panel 2 and selects aircraft 6; once the flag is 1 the
        // row is passed over.
        if (offer.level != levelno || prefs.GetInt(offer.flag) != 0) continue;
        // If panels is too short for the offer, the aircraft is still given and bg is shown alone.
        if (offer.panel < static_cast<int>(panels.size()))
            SetActive(panels[static_cast<std::size_t>(offer.panel)], true);
        prefs.SetInt(keys::kSelectedPlane, offer.plane);
        prefs.SetInt(offer.flag, 1);
        SetActive(bg, true);
        prefs.Flush();  // a gift aircraft is not lost to a crash
        engine().log().Info("rewardedPlane: aircraft " + std::to_string(offer.plane) + " given at career level " +
                            std::to_string(levelno));
        return;
    }
}

void rewardedPlane::ClosePresentation() {
    // Which panel was opened is not remembered, so all are hidden.
    for (const Ref<GameObject>& panel : panels) SetActive(panel, false);
    SetActive(bg, false);
}

}  // namespace sky
