/*
 * Handles the demo scene's buttons, name field and slider, and keeps the player's name and music
 * volume in the preferences. Start reads both under the keys that OnNameEntered and OnVolume
 * write, then sets off the repeating Tick and the delayed greeting.
 */
#include "scenes/demo/DemoPanel.h"

#include "engine/prefs/PreferencesStore.h"

namespace sky {

// DemoScene binds its widgets to these names as plain strings, so a renamed action must change
// there too.
void DemoPanel::Reflect(ClassBuilder<DemoPanel>& c) {
    c.Action("OnPlus", &DemoPanel::OnPlus);
    c.Action("OnLocked", &DemoPanel::OnLocked);
    c.Action("OnToggleSecret", &DemoPanel::OnToggleSecret);
    c.Action("OnVolume", &DemoPanel::OnVolume);
    c.Action("OnNameEntered", &DemoPanel::OnNameEntered);
    c.Action("OnOpenHangar", &DemoPanel::OnOpenHangar);
    c.Action("Tick", &DemoPanel::Tick);
    c.Field("counterText", &DemoPanel::counterText);
    c.Field("secretPanel", &DemoPanel::secretPanel);
    c.Field("clicks", &DemoPanel::clicks);
    c.Field("volume", &DemoPanel::volume);
    c.Field("playerName", &DemoPanel::playerName);
    c.Field("seconds", &DemoPanel::seconds);
}

void DemoPanel::Start() {
    // With nothing saved, the name is empty and the volume full.
    playerName = engine().prefs().GetString("PlayerName", "");
    volume = engine().prefs().GetFloat("MusicVolume", 1.0f);
    InvokeRepeating("Tick", 1.0f, 1.0f);
    StartCoroutine(Greet());
}

Routine DemoPanel::Greet() {
    co_await wait::RealSeconds(0.5);
    engine().log().Info("Demo: welcome aboard");
}

void DemoPanel::OnPlus() {
    ++clicks;
    // Clicks are counted even when no text is wired up to show them.
    if (counterText) counterText->text = "Clicks: " + std::to_string(clicks);
}

void DemoPanel::OnLocked() { engine().log().Error("Demo: the locked button was pressed"); }

void DemoPanel::OnToggleSecret() {
    if (secretPanel) secretPanel->SetActive(!secretPanel->activeSelf());
}

void DemoPanel::OnVolume(float value) {
    volume = value;
    engine().prefs().SetFloat("MusicVolume", value);
}

void DemoPanel::OnNameEntered(const std::string& name) {
    playerName = name;
    engine().prefs().SetString("PlayerName", name);
    // Flushed at once, whereas OnVolume only sets its value.
    engine().prefs().Flush();
}

void DemoPanel::OnOpenHangar() { engine().scenes().LoadScene("DemoHangar"); }

void DemoPanel::Tick() {
    ++seconds;
    engine().log().Info("Demo: a second passed");
}

}  // namespace sky
