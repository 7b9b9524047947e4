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

void challenges::OnEnable() { ShowMarks(); }

// Done rows offer CLAIM, claimed rows show their mark. Entry 0 has no row.
void challenges::ShowMarks() {
    const PreferencesStore& prefs = engine().prefs();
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
    PreferencesStore& prefs = engine().prefs();
    int claimed = 0;
    for (std::size_t n = 0; n < ticks.size(); ++n) {
        const std::string key = keys::MissionDone(static_cast<int>(n));
        if (prefs.GetInt(key, 0) == 1) {
            prefs.SetInt(key, 2);
            ++claimed;
        }
    }
    // One press claims every done row: none of them may offer CLAIM again, and a
    // claim with nothing done (a stale button, a script) pays nothing.
    ShowMarks();
    if (claimed == 0) {
        engine().log().Info("challenges: claim " + std::to_string(v) + " found nothing done; nothing paid");
        return;
    }
    if (audioSource) audioSource->PlayOneShot(claimSound, 1.0f);
    if (v >= 0) SetActive(Entry(tick, static_cast<std::size_t>(v)), true);
    if (coins) coins->updateCoins(kReward);
}

}  // namespace sky
