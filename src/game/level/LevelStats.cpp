/*
 * Applies a level's own settings when its object is enabled: the slider preset, the checkpoint
 * total and, if it has one, its sky.
 */
#include "game/level/LevelStats.h"

namespace sky {

void LevelStats::Reflect(ClassBuilder<LevelStats>& c) {
    c.Field("objectives", &LevelStats::objectives);
    c.Field("startPoint", &LevelStats::startPoint);
    c.Field("instructions", &LevelStats::instructions);
    c.Field("levelTime", &LevelStats::levelTime);
    c.Field("points", &LevelStats::points);
    c.Field("slider", &LevelStats::slider);
    c.Field("sliderValue", &LevelStats::sliderValue);
    c.Field("totalCheckpoints", &LevelStats::totalCheckpoints);
}

void LevelStats::OnEnable() {
    if (slider) slider->SetValue(sliderValue);
    // Replaces any value loaded through the field. Empty entries in the list count too.
    totalCheckpoints = static_cast<int>(objectives.size());
    if (hasLevelSkybox) {
        if (Environment* environment = Environment::Find(engine())) environment->sky = levelSkybox;
    }
}

}  // namespace sky
