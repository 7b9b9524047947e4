/*
 * Applies a level's slider preset and optional sky as it wakes, then schedules two voice-over
 * steps whose actions are empty. The other fields are only held here as data.
 */
#include "game/level/LevelsData.h"

namespace sky {

void LevelsData::Reflect(ClassBuilder<LevelsData>& c) {
    c.Action("PlayClip", &LevelsData::PlayClip);
    c.Action("PlaySound", &LevelsData::PlaySound);
    c.Field("playerPosition", &LevelsData::playerPosition);
    c.Field("slider", &LevelsData::slider);
    c.Field("sliderValue", &LevelsData::sliderValue);
    c.Field("instructions", &LevelsData::instructions);
    c.Field("points", &LevelsData::points);
    c.Field("isLandingLevel", &LevelsData::isLandingLevel);
    c.Field("isCutsceneLevel", &LevelsData::isCutsceneLevel);
    c.Field("camera", &LevelsData::camera);
    c.Field("totalCheckpoints", &LevelsData::totalCheckpoints);
    c.Field("cutscene", &LevelsData::cutscene);
    c.Field("ObjectVO", &LevelsData::ObjectVO);
    c.Field("clip", &LevelsData::clip);
}

void LevelsData::Awake() {
    if (slider) slider->SetValue(sliderValue);
    // Without its own sky, the level leaves the environment's current one in place.
    if (hasLevelSkybox) {
        if (Environment* environment = Environment::Find(engine())) environment->sky = levelSkybox;
    }
}

void LevelsData::Start() {
    // The name must match the action registered in Reflect. Both delays count from Start, so the
    // steps fall ten seconds apart.
    Invoke("PlayClip", 10.0f);
    Invoke("PlayClip", 20.0f);
}

// The voice-over steps are kept so the level's timing stays as it was; they play nothing.
void LevelsData::PlayClip() {}
void LevelsData::PlaySound() {}

}  // namespace sky
