/*
 * Stores 1 under challenge 5's preference key at Start; a repeat writes the same value.
 */
#include "game/flight/CompleteChalllenge.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void CompleteChalllenge::Reflect(ClassBuilder<CompleteChalllenge>&) {}

void CompleteChalllenge::Start() { engine().prefs().SetInt(keys::MissionDone(kChallenge), 1); }

}  // namespace sky
