#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace sky {

// The settings screen: four tabs (controls, graphics, sound, gameplay) whose
// every change is stored at once under the settings keys and applied to the
// engine. The controls tab lists the actions of the engine's bindings table, one
// row each with its keyboard and gamepad controls; a row's button waits for the
// next control pressed and binds it, and a control that also drives another action
// marks both rows. The arrow keys (or the stick) move a highlight over the shown
// tab's buttons and sliders, Enter (or A) presses, left and right move a slider.
class SettingsMenu : public Component {
    SKY_COMPONENT(SettingsMenu)
public:
    static void Reflect(ClassBuilder<SettingsMenu>& c);
    static constexpr float kCaptureSeconds = 5.0f;  // real time a row waits for its control

    std::vector<Ref<GameObject>> tabs;      // controls, graphics, sound, gameplay
    std::vector<Ref<GameObject>> tabMarks;  // the mark under each tab button
    // One entry per action row, in the table's order.
    std::vector<Ref<Text>> actionLabels;
    std::vector<Ref<Text>> keyboardTexts;
    std::vector<Ref<Text>> gamepadTexts;
    Ref<Text> controlsStatus;
    // On/off choices are buttons whose text says the state ("Invert pitch: off").
    Ref<Text> invertPitchText;
    Ref<Slider> deadZoneSlider;
    Ref<Text> deadZoneText;
    Ref<Slider> tiltSlider;
    Ref<Text> tiltText;
    std::vector<Ref<GameObject>> qualityMarks;  // low, medium, high
    Ref<Text> qualityText;
    Ref<Text> fullscreenText;
    Ref<Text> vsyncText;
    Ref<Slider> uiScaleSlider;
    Ref<Text> uiScaleText;
    Ref<Slider> masterSlider;
    Ref<Text> hintsText;
    Ref<GameObject> resetConfirm;
    Ref<Text> gameplayStatus;
    // Screens the settings hide while open (a level's pause screens), so that the
    // graphics tab, drawn see-through, shows the level behind it as it changes.
    std::vector<Ref<GameObject>> coveredScreens;
    float previewAlpha = 0.55f;
    // Where a reset of progress starts the player again.
    std::string sceneAfterReset = "MainMenu";

    int tab = 0;
    int capturingRow = -1;    // -1: none
    std::string focusedName;  // what the keyboard and gamepad highlight, "" for nothing
    bool capturingGamepad = false;

    void ShowTab(int index);
    void CaptureKeyboard(int row);
    void CaptureGamepad(int row);
    void ResetControls();
    void Open();
    void Close();
    void ToggleInvertPitch();
    void ToggleFullscreen();
    void ToggleVsync();
    void ToggleHints();
    void SetInvertPitch(bool on);
    void SetDeadZone(float value);
    void SetTiltSensitivity(float value);
    void Recalibrate();
    void SetQuality(int preset);
    void SetFullscreen(bool on);
    void SetVsync(bool on);
    void SetUiScale(float value);
    void SetMasterVolume(float value);
    void SetHints(bool on);
    void AskResetProgress();
    void ConfirmResetProgress();
    void CancelResetProgress();

    // The words a row shows for an action ("Roll right"; an action the game adds
    // later shows by its own name) and for a control ("Left Ctrl", "L stick left").
    static std::string ActionLabel(const InputAction& action);
    static std::string ControlLabel(const BoundControl& control);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Capture(int row, bool gamepad);
    void FinishCapture(const BoundControl& control);
    void StopCapture();
    void ShowStored();
    // Shows every row; the first conflict found, in words, or empty.
    std::string RefreshControls();
    void RefreshGraphics();
    void RefreshSwitches();
    std::string RowText(const InputAction& action, DeviceFamily family) const;

    // Keyboard and gamepad focus over the live controls of the shown tab.
    std::vector<Selectable*> Focusable() const;
    void Navigate();
    void MoveFocus(int step);
    void Focus(Selectable* control);

    double captureEnds_ = 0.0;
    Ref<Selectable> focused_;
    std::vector<Ref<GameObject>> hidden_;  // of coveredScreens, the ones it hid
    float ownAlpha_ = -1.0f;               // the panel's own alpha; < 0 until first seen
    float backdropAlpha_ = -1.0f;          // its dimmed backdrop's, likewise
    Color focusedColor_ = kWhite;          // its own tint, given back when it loses the focus
    float lastVertical_ = 0.0f;
    float lastHorizontal_ = 0.0f;
    bool shownFullscreen_ = false;  // what the fullscreen row says; F11 changes the window behind it
};

}  // namespace sky
