/*
 * Builds the two demo scenes in code, each under a canvas of its own. In the first, a DemoPanel
 * goes onto the canvas before the widgets, as their bindings need it. The counter text and the
 * secret panel are handed back to it so that its handlers can change them.
 */
#include "scenes/demo/DemoScene.h"

#include "engine/ui/UiBuilder.h"
#include "scenes/demo/DemoPanel.h"

namespace sky {

void BuildDemoScene(Engine& engine) {
    GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
    auto& panel = canvas.AddComponent<DemoPanel>();
    ui::MakePanel(engine, canvas, "Background", Layout::Stretch(), Color::Hex(0x14243CFF));
    ui::MakeText(engine, canvas, "Title", Layout::Centered({0, 380}, {1200, 140}), "Skyborne", 96);
    panel.counterText = ui::MakeText(engine, canvas, "Counter", Layout::Centered({0, 200}, {800, 80}), "Clicks: 0");
    ui::MakeButton(engine, canvas, "Plus", Layout::Centered({-300, 40}, {420, 120}), "Click me",
                   {Bind(panel, "OnPlus")});
    Button& locked = ui::MakeButton(engine, canvas, "Locked", Layout::Centered({300, 40}, {420, 120}), "Locked",
                                    {Bind(panel, "OnLocked")});
    // Bound to OnLocked but switched off, so the error OnLocked logs means that a press got
    // through.
    locked.interactable = false;
    ui::MakeButton(engine, canvas, "Secret", Layout::Centered({-300, -120}, {420, 120}), "Show the secret",
                   {Bind(panel, "OnToggleSecret")});
    ui::MakeButton(engine, canvas, "Hangar", Layout::Centered({300, -120}, {420, 120}), "To the hangar",
                   {Bind(panel, "OnOpenHangar")});
    ui::MakeInputField(engine, canvas, "Name", Layout::Centered({0, -280}, {840, 100}), "Your name", 16,
                       {Bind(panel, "OnNameEntered")});
    // Starts at 1, the volume DemoPanel falls back to when none is saved.
    ui::MakeSlider(engine, canvas, "Volume", Layout::Centered({0, -420}, {840, 60}), 0.0f, 1.0f, 1.0f,
                   {Bind(panel, "OnVolume")});
    GameObject& secret =
        ui::MakePanel(engine, canvas, "SecretPanel", Layout::Centered({0, 0}, {900, 300}), Color::Hex(0xF2B233FF));
    ui::MakeText(engine, secret, "Text", Layout::Stretch(20), "Blue skies!", 64);
    // Hidden until OnToggleSecret flips it.
    secret.SetActive(false);
    panel.secretPanel = secret;
}

// Has no DemoPanel and no buttons, so nothing here counts, ticks or leads back.
void BuildDemoHangarScene(Engine& engine) {
    GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
    ui::MakePanel(engine, canvas, "Background", Layout::Stretch(), Color::Hex(0x1E1E28FF));
    ui::MakeText(engine, canvas, "Title", Layout::Centered({0, 380}, {1200, 140}), "Hangar", 96);
}

}  // namespace sky
