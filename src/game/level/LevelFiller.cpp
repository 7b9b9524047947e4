/*
 * Shows a mode's stored progress as a bar and a percentage, read from the preferences under the
 * key MapNo each time the object is enabled.
 */
#include "game/level/LevelFiller.h"

#include <cmath>

#include "engine/prefs/PreferencesStore.h"

namespace sky {

void LevelFiller::Reflect(ClassBuilder<LevelFiller>& c) {
    c.Field("Filler", &LevelFiller::Filler);
    c.Field("Percent", &LevelFiller::Percent);
    c.Field("MapNo", &LevelFiller::MapNo);
}

std::string LevelFiller::PercentText(int value) {
    if (value < 2) return "0%";
    const double percent = static_cast<double>(value) / kFullBar * 100.0;
    // Halves round up: 25 of 40 is 62.5 and reads "63%". Counts above 40 exceed 100%.
    return std::to_string(std::lround(percent)) + "%";
}

void LevelFiller::OnEnable() {
    const int value = engine().prefs().GetInt(MapNo, 0);
    // Past 40 the bar overfills on purpose; the image clamps what it draws.
    if (Filler) Filler->SetFillAmount(static_cast<float>(value) / kFullBar);
    if (Percent) Percent->text = PercentText(value);
}

}  // namespace sky
