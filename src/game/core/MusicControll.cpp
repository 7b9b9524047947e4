/*
 * Ties each volume slider to a stored preference and an audio source. Start loads the preference
 * into the slider and from there into the source. After that a slider change calls its setter,
 * which updates the source, the preference and the log. OnDestroy takes the bindings back off the
 * sliders.
 */
#include "game/core/MusicControll.h"

#include <algorithm>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

namespace {

// std::to_string prints six decimals, so 1.0f comes out as "1.000000" and is cut to "1.0".
std::string VolumeText(float volume) {
    std::string text = std::to_string(volume);
    // "0.250000" -> "0.25"; keeps at least one digit after the point.
    while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    return text;
}

// Removes just the bindings aimed at `owner`; other listeners of the slider stay.
void Detach(Slider* slider, const Component& owner) {
    if (!slider) return;
    auto& list = slider->onValueChanged;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const ActionBinding& b) { return b.target.Get() == &owner; }),
        list.end());
}

}  // namespace

void MusicControll::Reflect(ClassBuilder<MusicControll>& c) {
    c.Action("SetMusicVolume", &MusicControll::SetMusicVolume);
    c.Action("SetSoundVolume", &MusicControll::SetSoundVolume);
    c.Field("musicSlider", &MusicControll::musicSlider);
    c.Field("soundSlider", &MusicControll::soundSlider);
    c.Field("Music", &MusicControll::Music);
    c.Field("ButtonSound", &MusicControll::ButtonSound);
}

void MusicControll::Start() {
    PreferencesStore& prefs = engine().prefs();
    // Without notifying: showing the stored value must not store it again.
    if (musicSlider) musicSlider->SetValueWithoutNotify(prefs.GetFloat(keys::kMusicVolume, keys::kDefaultMusicVolume));
    if (soundSlider) soundSlider->SetValueWithoutNotify(prefs.GetFloat(keys::kSoundVolume, keys::kDefaultSoundVolume));
    if (Music && musicSlider) Music->volume = musicSlider->value();
    if (ButtonSound && soundSlider) ButtonSound->volume = soundSlider->value();
    // Bound last, once the sliders and sources hold the stored volumes.
    if (musicSlider) musicSlider->onValueChanged.push_back(Bind(*this, "SetMusicVolume"));
    if (soundSlider) soundSlider->onValueChanged.push_back(Bind(*this, "SetSoundVolume"));
}

void MusicControll::OnDestroy() {
    Detach(musicSlider.Get(), *this);
    Detach(soundSlider.Get(), *this);
}

void MusicControll::SetMusicVolume(float volume) {
    // Without a source the change is not stored either, so the preference keeps its last value.
    if (!Music) return;
    Music->volume = volume;
    engine().prefs().SetFloat(keys::kMusicVolume, volume);
    engine().log().Info("Music Volume: " + VolumeText(volume));
}

void MusicControll::SetSoundVolume(float volume) {
    if (!ButtonSound) return;
    ButtonSound->volume = volume;
    engine().prefs().SetFloat(keys::kSoundVolume, volume);
    engine().log().Info("Sound Volume: " + VolumeText(volume));
}

}  // namespace sky
