/*
 * Shows where each challenge stands and handles claims. OnEnable turns the stored state into
 * marks: 1 shows the row's entry in ticks, a larger value the one in tick, and 0 leaves both as
 * they are. addCOins moves rows from 1 to 2 and hands the reward to the coin display.
 */
#include "game/menus/challenges.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/CoinsManager.h"

namespace sky {

namespace {

// The lists may differ in length: past the end this gives an empty reference instead of reading
// out of bounds.
Ref<GameObject> Entry(const std::vector<Ref<GameObject>>& list, std::size_t index) {
    return index < list.size() ? list[index] : Ref<GameObject>();
}

}  // namespace

void challenges::Reflect(ClassBuilder<challenges>& c) {
    c.Field("ticks", &challenges::ticks);
    c.Field("tick", &challenges::tick);
    c.Field("claimSound", &challenges::claimSound);
    c.Action("addCOins", &challenges::addCOins);
}

void challenges::OnEnable() {
    const PreferencesStore& prefs = engine().prefs();
    // Entry 0 has no row.
    for (std::size_t n = 1; n < ticks.size(); ++n) {
        if (prefs.GetInt(keys::MissionDone(static_cast<int>(n)), 0) == 1) {
            SetActive(Entry(ticks, n), true);
            SetActive(Entry(tick, n), false);
        }
    }
    for (std::size_t n = 1; n < ticks.size(); ++n) {
        if (prefs.GetInt(keys::MissionDone(static_cast<int>(n)), 0) > 1) {
            SetActive(Entry(tick, n), true);
            SetActive(Entry(ticks, n), false);
        }
    }
}

void challenges::addCOins(int v) {
    if (audioSource) audioSource->PlayOneShot(claimSound, 1.0f);
    PreferencesStore& prefs = engine().prefs();
    for (std::size_t n = 0; n < ticks.size(); ++n) {
        const std::string key = keys::MissionDone(static_cast<int>(n));
        // Only the value 1 moves on, so open rows stay at 0 and claimed ones are not touched. The
        // argument v has no part in this; it just picks the mark shown below.
        if (prefs.GetInt(key, 0) == 1) prefs.SetInt(key, 2);
    }
    if (v >= 0) SetActive(Entry(tick, static_cast<std::size_t>(v)), true);
    if (coins) coins->updateCoins(kReward);
}

}  // namespace sky
