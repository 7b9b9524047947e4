/*
 * Runs the settings screen: tabs, sliders, switches, control rebinding, focus by keys or gamepad,
 * and the reset of progress. Choices are written to the preferences, and those with a live engine
 * setting are put there too; the Refresh methods then redraw the labels from what is in force.
 * Rebinding is a small state machine around capturingRow: Capture starts the wait, Update polls
 * it, and FinishCapture or StopCapture ends it. While it waits, navigation rests, so the pressed
 * key does not also move the focus.
 */
#include "game/core/SettingsMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/base/Strings.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/DialogBackdrop.h"
#include "engine/ui/Image.h"
#include "game/core/PrefsKeys.h"
#include "game/core/StoredSettings.h"

namespace sky {
namespace {

constexpr Color kRowColor = kWhite;
constexpr Color kConflictColor = Color::Hex(0xFF7A5CFF);

// One row of a lookup table that is searched from the top. An id with no row is still shown, by
// the fallbacks in ActionLabel and ControlLabel.
struct Words {
    std::string_view id;
    std::string_view label;
};

// clang-format off
constexpr Words kActionWords[] = {
    {"Horizontal+", "Roll right"},  {"Horizontal-", "Roll left"},
    {"Vertical+", "Nose down"},     {"Vertical-", "Nose up"},
    {"Throttle+", "Throttle up"},   {"Throttle-", "Throttle down"},
    {"Fire1", "Air brakes"},        {"Cancel", "Pause"},
    {"Submit", "OK / next level"}, {"Settings", "Open settings"},
    {"Shoot", "Gun"},               {"Board", "Board / exit plane"},
    {"Brake", "Brake (race)"},
    {"NudgeLeft", "Nudge left (race)"}, {"NudgeRight", "Nudge right (race)"},
    {"Back", "Back (menus)"},
};
// The ids must be lower case, because ControlLabel lowers a control's text before it compares. On
// the sticks' y axes minus is up.
constexpr Words kPadWords[] = {
    {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"},
    {"back", "Back"}, {"guide", "Guide"}, {"start", "Start"},
    {"leftstick", "L stick press"}, {"rightstick", "R stick press"},
    {"leftshoulder", "LB"}, {"rightshoulder", "RB"},
    {"dpup", "D-pad up"}, {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"}, {"dpright", "D-pad right"},
    {"leftx+", "L stick right"}, {"leftx-", "L stick left"}, {"lefty-", "L stick up"}, {"lefty+", "L stick down"},
    {"rightx+", "R stick right"}, {"rightx-", "R stick left"}, {"righty-", "R stick up"}, {"righty+", "R stick down"},
    {"lefttrigger", "LT"}, {"righttrigger", "RT"},
};
// Actions that share a control by design: they are never read at the same moment
// (the air brakes in flight, OK on a dialog that stops the flight).
constexpr std::pair<std::string_view, std::string_view> kMayShare[] = {
    {"Fire1", "Submit"},
    {"Fire1", "Back"},  // B: the air brakes in flight, back on a screen that stops the flight
    {"Brake", "Back"},  // and the race's brake, which stops while its pause shows
};
// clang-format on

bool MayShare(const InputAction& a, const InputAction& b) {
    // A pair is listed once, so both orders are tried.
    for (const auto& [x, y] : kMayShare) {
        if ((a.Id() == x && b.Id() == y) || (a.Id() == y && b.Id() == x)) return true;
    }
    return false;
}

// Rounds instead of cutting off: 0.126 becomes 12.6 and shows as "13%".
std::string Percent(float value) { return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%"; }

std::string Times(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2fx", static_cast<double>(value));
    return text;
}

// A text the scene leaves unset is skipped, so callers need no check of their own.
void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void SettingsMenu::Reflect(ClassBuilder<SettingsMenu>& c) {
    c.Action("ShowTab", &SettingsMenu::ShowTab);
    c.Action("CaptureKeyboard", &SettingsMenu::CaptureKeyboard);
    c.Action("CaptureGamepad", &SettingsMenu::CaptureGamepad);
    c.Action("ResetControls", &SettingsMenu::ResetControls);
    c.Action("Open", &SettingsMenu::Open);
    c.Action("Close", &SettingsMenu::Close);
    c.Action("ToggleInvertPitch", &SettingsMenu::ToggleInvertPitch);
    c.Action("ToggleFullscreen", &SettingsMenu::ToggleFullscreen);
    c.Action("ToggleVsync", &SettingsMenu::ToggleVsync);
    c.Action("ToggleHints", &SettingsMenu::ToggleHints);
    c.Action("SetInvertPitch", &SettingsMenu::SetInvertPitch);
    c.Action("SetDeadZone", &SettingsMenu::SetDeadZone);
    c.Action("SetTiltSensitivity", &SettingsMenu::SetTiltSensitivity);
    c.Action("Recalibrate", &SettingsMenu::Recalibrate);
    c.Action("SetQuality", &SettingsMenu::SetQuality);
    c.Action("SetFullscreen", &SettingsMenu::SetFullscreen);
    c.Action("SetVsync", &SettingsMenu::SetVsync);
    c.Action("SetUiScale", &SettingsMenu::SetUiScale);
    c.Action("SetMasterVolume", &SettingsMenu::SetMasterVolume);
    c.Action("SetHints", &SettingsMenu::SetHints);
    c.Action("AskResetProgress", &SettingsMenu::AskResetProgress);
    c.Action("ConfirmResetProgress", &SettingsMenu::ConfirmResetProgress);
    c.Action("CancelResetProgress", &SettingsMenu::CancelResetProgress);
    c.Field("tab", &SettingsMenu::tab);
    c.Field("capturingRow", &SettingsMenu::capturingRow);
    c.Field("focusedName", &SettingsMenu::focusedName);
    c.Field("tabs", &SettingsMenu::tabs);
    c.Field("actionLabels", &SettingsMenu::actionLabels);
    c.Field("keyboardTexts", &SettingsMenu::keyboardTexts);
    c.Field("gamepadTexts", &SettingsMenu::gamepadTexts);
    c.Field("controlsStatus", &SettingsMenu::controlsStatus);
    c.Field("qualityText", &SettingsMenu::qualityText);
    c.Field("gameplayStatus", &SettingsMenu::gameplayStatus);
    c.Field("resetConfirm", &SettingsMenu::resetConfirm);
}

// An action outside the table shows its target, and an axis also its direction: a target "Yaw"
// with direction -1 reads "Yaw -".
std::string SettingsMenu::ActionLabel(const InputAction& action) {
    const std::string id = action.Id();
    for (const Words& w : kActionWords) {
        if (w.id == id) return std::string(w.label);
    }
    return action.isAxis() ? action.target + (action.direction < 0.0f ? " -" : " +") : action.target;
}

// Keyboard names are shown as they are. Gamepad names go through the table, so "LeftX+" is lowered
// to "leftx+" and shows as "L stick right"; an unknown one keeps its own spelling.
std::string SettingsMenu::ControlLabel(const BoundControl& control) {
    if (control.family() == DeviceFamily::Keyboard) return control.Text();
    const std::string text = ToLowerAscii(control.Text());
    for (const Words& w : kPadWords) {
        if (w.id == text) return std::string(w.label);
    }
    return control.Text();
}

// Only screens that are active now are hidden and remembered. One that was already off stays out
// of hidden_, so closing the settings does not switch it on.
void SettingsMenu::OnEnable() {
    for (const Ref<GameObject>& screen : coveredScreens) {
        if (screen && screen->activeSelf()) {
            screen->SetActive(false);
            hidden_.push_back(screen);
        }
    }
    ShowStored();
    ShowTab(tab);
    if (resetConfirm) resetConfirm->SetActive(false);
    SetText(gameplayStatus, "");
}

void SettingsMenu::OnDisable() {
    StopCapture();
    // Gives the focused control its own colour back before the panel is hidden; otherwise it would
    // still be painted when the panel opens again.
    Focus(nullptr);
    // The covered screens come back when the panel merely closes. When this object is being
    // destroyed they are left as they are and only the list is emptied.
    if (!gameObject().IsDestroying()) {
        for (const Ref<GameObject>& screen : hidden_) {
            if (screen) screen->SetActive(true);
        }
    }
    hidden_.clear();
}

// An index outside the tabs is ignored and keeps the current tab. A valid one ends a waiting
// capture first, since its row may be about to disappear from view.
void SettingsMenu::ShowTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    StopCapture();
    tab = index;
    // The graphics tab is drawn see-through over a level, so a preset shows at once;
    // over a menu there is nothing to see and the menu's buttons would read through it.
    const bool preview = index == 1 && !coveredScreens.empty();
    if (auto* image = gameObject().GetComponent<Image>()) {
        // A negative ownAlpha_ means not read yet. The panel's alpha is taken once, before the
        // first preview can overwrite it; reading it on a later call could take previewAlpha for
        // the panel's own value.
        if (ownAlpha_ < 0.0f) ownAlpha_ = image->color.a;
        image->color.a = preview ? previewAlpha : ownAlpha_;
    }
    // The backdrop still takes the clicks behind the panel, but dims nothing while the
    // graphics tab shows what lies behind.
    const auto* dim = gameObject().GetComponent<DialogBackdrop>();
    // The pointer is null when there is no backdrop component, no backdrop object or no image on
    // it. The alpha is remembered once, as for the panel above.
    if (Image* backdrop = dim && dim->backdrop ? dim->backdrop->GetComponent<Image>() : nullptr) {
        if (backdropAlpha_ < 0.0f) backdropAlpha_ = backdrop->color.a;
        backdrop->color.a = preview ? 0.0f : backdropAlpha_;
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i]) tabs[i]->SetActive(static_cast<int>(i) == index);
        // There may be fewer marks than tabs, so the index is checked against both lists.
        if (i < tabMarks.size() && tabMarks[i]) tabMarks[i]->SetActive(static_cast<int>(i) == index);
    }
}

// Sliders and toggles show the stored choices without storing them again.
void SettingsMenu::ShowStored() {
    // The sliders read the engine's live settings, not the saved keys. A caller that changes the
    // keys must apply them first, as ResetControls does.
    const InputSettings& input = engine().input().bindings().settings;
    const GraphicsSettings& graphics = engine().graphics();
    if (deadZoneSlider) deadZoneSlider->SetValueWithoutNotify(input.stickDeadZone);
    if (tiltSlider) tiltSlider->SetValueWithoutNotify(input.tiltSensitivity);
    if (uiScaleSlider) uiScaleSlider->SetValueWithoutNotify(graphics.uiScale);
    if (masterSlider) masterSlider->SetValueWithoutNotify(engine().audio().masterVolume());
    RefreshSwitches();
    SetText(deadZoneText, Percent(input.stickDeadZone));
    SetText(tiltText, Times(input.tiltSensitivity));
    SetText(uiScaleText, Percent(graphics.uiScale));
    // RefreshControls redraws the rows and returns the conflict text, so the status line ends up
    // either naming a conflict or empty.
    SetText(controlsStatus, RefreshControls());
    RefreshGraphics();
}

// Several controls for one action are joined, as in "R / PageUp"; an action with none shows "-",
// so the row is not blank.
std::string SettingsMenu::RowText(const InputAction& action, DeviceFamily family) const {
    std::string text;
    for (const BoundControl& control : engine().input().bindings().ControlsOf(action, family)) {
        if (!text.empty()) text += " / ";
        text += ControlLabel(control);
    }
    return text.empty() ? "-" : text;
}

// Redraws the control rows and returns a sentence about the first conflict met, or an empty
// string. Row i belongs to action i of the bindings table, so the label lists must follow the
// table's order; shorter lists just leave actions undrawn. If Gun and Board share a key, each of
// their rows gets the conflict colour when the loop reaches it, but the pair is named once.
std::string SettingsMenu::RefreshControls() {
    const InputBindings& table = engine().input().bindings();
    const std::vector<InputAction> actions = table.Actions();
    std::string conflicts;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        bool clash = false;
        for (DeviceFamily family : {DeviceFamily::Keyboard, DeviceFamily::Gamepad}) {
            for (const BoundControl& control : table.ControlsOf(actions[i], family)) {
                for (const InputAction& other : table.ActionsUsing(control, actions[i])) {
                    // Sharing by design neither colours the row nor reaches the status line.
                    if (MayShare(actions[i], other)) continue;
                    clash = true;
                    if (conflicts.empty()) {
                        conflicts = ControlLabel(control) + " drives both " + ActionLabel(actions[i]) + " and " +
                                    ActionLabel(other);
                    }
                }
            }
        }
        if (i < actionLabels.size() && actionLabels[i]) {
            actionLabels[i]->text = ActionLabel(actions[i]);
            actionLabels[i]->color = clash ? kConflictColor : kRowColor;
        }
        // Only the waiting row shows a prompt, and only in the column being captured; its other
        // column keeps showing the bound controls.
        const bool waiting = capturingRow == static_cast<int>(i);
        if (i < keyboardTexts.size()) {
            SetText(keyboardTexts[i],
                    waiting && !capturingGamepad ? "press a key..." : RowText(actions[i], DeviceFamily::Keyboard));
        }
        if (i < gamepadTexts.size()) {
            SetText(gamepadTexts[i],
                    waiting && capturingGamepad ? "press a button..." : RowText(actions[i], DeviceFamily::Gamepad));
        }
    }
    return conflicts.empty() ? "" : "Conflict: " + conflicts;
}

void SettingsMenu::RefreshGraphics() {
    const GraphicsSettings& g = engine().graphics();
    // Mark i stands for the preset whose enum value is i, so the marks must be listed in the
    // enum's order.
    for (std::size_t i = 0; i < qualityMarks.size(); ++i) {
        if (qualityMarks[i]) qualityMarks[i]->SetActive(static_cast<int>(i) == static_cast<int>(g.preset));
    }
    // Multisampling is not named: the world is drawn single-sampled into its own
    // target (a software renderer cannot afford four samples a pixel).
    SetText(qualityText, "Draw distance " + std::to_string(static_cast<int>(g.drawDistance)) + " m,\nvegetation " +
                             Percent(g.vegetationDensity) + ", shadows " + (g.shadows ? "on" : "off"));
}

void SettingsMenu::RefreshSwitches() {
    auto onOff = [](bool on) { return on ? std::string(": on") : std::string(": off"); };
    SetText(invertPitchText, "Invert pitch" + onOff(engine().input().bindings().settings.invertPitch));
    // Remembers what the label says, so Update can notice a fullscreen change made outside this
    // menu and redraw.
    shownFullscreen_ = engine().graphics().fullscreen;
    SetText(fullscreenText, "Fullscreen" + onOff(shownFullscreen_));
    SetText(vsyncText, "Vsync" + onOff(engine().graphics().vsync));
    // An absent key reads as on. ToggleHints passes the same default, so the first toggle turns
    // the hints off.
    SetText(hintsText, "In-flight hints" + onOff(engine().prefs().GetInt(keys::kFlightHints, 1) != 0));
}

// Opening and closing only switch the object; the work of showing and cleaning up is in OnEnable
// and OnDisable.
void SettingsMenu::Open() { gameObject().SetActive(true); }
void SettingsMenu::Close() { gameObject().SetActive(false); }
void SettingsMenu::ToggleInvertPitch() { SetInvertPitch(!engine().input().bindings().settings.invertPitch); }
void SettingsMenu::ToggleFullscreen() { SetFullscreen(!engine().graphics().fullscreen); }
void SettingsMenu::ToggleVsync() { SetVsync(!engine().graphics().vsync); }
void SettingsMenu::ToggleHints() { SetHints(engine().prefs().GetInt(keys::kFlightHints, 1) == 0); }

void SettingsMenu::CaptureKeyboard(int row) { Capture(row, false); }
void SettingsMenu::CaptureGamepad(int row) { Capture(row, true); }

// Starts waiting for a control for one row. Choosing another cell while one waits moves the wait
// there with a new deadline, and choosing the same cell again ends it. A row outside the bindings
// table is ignored.
void SettingsMenu::Capture(int row, bool gamepad) {
    const std::vector<InputAction> actions = engine().input().bindings().Actions();
    if (row < 0 || row >= static_cast<int>(actions.size())) return;
    if (capturingRow == row && capturingGamepad == gamepad) {  // a second tap cancels
        StopCapture();
        return;
    }
    capturingRow = row;
    capturingGamepad = gamepad;
    // Unscaled time keeps the deadline running when the game behind the menu is paused with a time
    // scale of 0.
    captureEnds_ = engine().time().unscaledTime() + kCaptureSeconds;
    engine().input().BeginCapture();
    SetText(controlsStatus, std::string(gamepad ? "Press a gamepad button or push a stick" : "Press a key") + " for " +
                                ActionLabel(actions[static_cast<std::size_t>(row)]));
    // Redraws the rows for the prompt. The returned conflict text is dropped on purpose, as it
    // would replace the instruction just written.
    RefreshControls();
}

// Ends the wait without changing a binding; does nothing when none is running. It overwrites the
// status line, so a caller with a message of its own must write it afterwards, as the timeout in
// Update does.
void SettingsMenu::StopCapture() {
    if (capturingRow < 0) return;
    // Cleared before RefreshControls runs, or the row would be drawn with its prompt again.
    capturingRow = -1;
    engine().input().CancelCapture();
    SetText(controlsStatus, RefreshControls());
}

void SettingsMenu::Update() {
    if (shownFullscreen_ != engine().graphics().fullscreen) RefreshSwitches();
    if (capturingRow < 0) {
        Navigate();
        return;
    }
    Input& input = engine().input();
    // A captured control is taken before the deadline is checked, so a press that arrives in the
    // last frame still counts.
    if (auto control = input.TakeCaptured()) {
        FinishCapture(*control);
    } else if (engine().time().unscaledTime() >= captureEnds_) {
        StopCapture();
        SetText(controlsStatus, "Nothing was pressed; the controls stay as they were");
    } else if (!input.capturing()) {
        input.BeginCapture();  // another screen took the control: keep waiting
    }
}

// Lists the controls that can take the focus, in the order the child search returns them, which is
// also the order MoveFocus steps through. Controls that are not interactable are left out. The
// list is built afresh for each move, so a change of tab or an opened confirmation takes effect at
// once.
std::vector<Selectable*> SettingsMenu::Focusable() const {
    // The confirmation, when open, is the only thing to reach.
    const GameObject& scope = resetConfirm && resetConfirm->activeInHierarchy() ? *resetConfirm : gameObject();
    std::vector<Selectable*> out;
    for (Selectable* s : scope.GetComponentsInChildren<Selectable>()) {
        if (s->IsInteractable()) out.push_back(s);
    }
    return out;
}

void SettingsMenu::Focus(Selectable* control) {
    // The highlight paints the control's own graphic in the game's gold.
    auto paint = [](Selectable& s) -> Color* { return s.targetGraphic ? &s.targetGraphic->color : &s.normalColor; };
    // The old control gets its colour back before the new one's is read. When both are the same
    // control, the other order would save the highlight as its own colour and it would stay gold.
    if (Selectable* old = focused_.Get()) *paint(*old) = focusedColor_;
    focused_ = control;
    focusedName = control ? control->gameObject().name() : "";
    if (!control) return;
    focusedColor_ = *paint(*control);
    *paint(*control) = Color::Hex(0xF0A030FF);
}

// Moves the focus by step and wraps at both ends. With five controls, -1 from index 0 gives (-1 %
// 5 + 5) % 5 = 4; the added count is needed because % keeps the minus sign.
void SettingsMenu::MoveFocus(int step) {
    const std::vector<Selectable*> controls = Focusable();
    if (controls.empty()) return;
    const auto at = std::find(controls.begin(), controls.end(), focused_.Get());
    // With nothing focused, or a focused control no longer in the list, a forward step starts at
    // -1 and lands on the first control; a backward step starts at 0 and wraps to the last.
    int index = at == controls.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - controls.begin());
    const int count = static_cast<int>(controls.size());
    index = ((index + step) % count + count) % count;
    Focus(controls[static_cast<std::size_t>(index)]);
}

// One step per press: the stick must come back before it moves the focus again.
void SettingsMenu::Navigate() {
    Input& input = engine().input();
    const float vertical = input.GetAxis(InputBindings::kPitchAxis);
    const float horizontal = input.GetAxis(InputBindings::kRollAxis);
    // True only in the frame an axis passes half its reach: 0.2 then 0.7 counts, 0.7 then 0.9 does
    // not. A jump from 1 straight to -1 does not count either, since the value before was already
    // beyond half.
    auto pressed = [](float now, float before) { return std::fabs(now) > 0.5f && std::fabs(before) <= 0.5f; };
    // Up on the keys and the stick is the pitch axis's + (the nose goes down); inverted pitch flips it back.
    const float up = input.bindings().settings.invertPitch ? -vertical : vertical;
    if (pressed(vertical, lastVertical_)) MoveFocus(up > 0.0f ? -1 : 1);
    if (pressed(horizontal, lastHorizontal_)) {
        if (auto* slider = dynamic_cast<Slider*>(focused_.Get())) {
            // A press moves the slider by a twentieth of its range, 0.05 on a slider from 0 to 1.
            // SetValue is used here, not the silent variant of ShowStored, because this is a
            // change by the player.
            const float step = (slider->maxValue() - slider->minValue()) / 20.0f;
            slider->SetValue(slider->value() + (horizontal > 0.0f ? step : -step));
        } else {
            MoveFocus(horizontal > 0.0f ? 1 : -1);
        }
    }
    // Stored after both tests, which need the values of the frame before.
    lastVertical_ = vertical;
    lastHorizontal_ = horizontal;
    if (input.GetButtonDown("Submit")) {
        // Submit clicks a focused button only while it is live; on a slider, or with no focus, it
        // does nothing.
        if (auto* button = dynamic_cast<Button*>(focused_.Get()); button && button->IsLive()) button->Click();
    }
}

// Binds the captured control to the waiting row, or keeps waiting when it came from the wrong kind
// of device.
void SettingsMenu::FinishCapture(const BoundControl& control) {
    const DeviceFamily wanted = capturingGamepad ? DeviceFamily::Gamepad : DeviceFamily::Keyboard;
    if (control.family() != wanted) {
        // Capturing starts again but captureEnds_ is left alone, so wrong presses do not prolong
        // the wait.
        engine().input().BeginCapture();
        SetText(controlsStatus,
                capturingGamepad ? "That was a key: press a gamepad button" : "That was the gamepad: press a key");
        return;
    }
    // The change is made on a copy, which StoreBinding receives together with the engine.
    // RefreshControls below reads the engine's own table, not this copy.
    InputBindings table = engine().input().bindings();
    const std::vector<InputAction> actions = table.Actions();
    // The rows were built from this table; a table edited meanwhile ends the wait.
    if (capturingRow >= static_cast<int>(actions.size())) {
        engine().log().Error("Settings: the bindings table lost row " + std::to_string(capturingRow) +
                             " while it waited");
        StopCapture();
        return;
    }
    const InputAction action = actions[static_cast<std::size_t>(capturingRow)];
    // Only the key (or button) of that kind changes: Throttle up keeps PageUp when R
    // is moved, the gun keeps the right mouse button and X.
    table.Rebind(action, control);
    settings::StoreBinding(engine(), table, action, wanted);
    engine().log().Info("Settings: " + action.Id() + " bound to " + control.Text());
    // The wait is ended here and not through StopCapture: the control has already been taken, and
    // the row must be cleared before the redraw shows its new binding.
    capturingRow = -1;
    const std::string conflict = RefreshControls();
    // A clash does not undo the binding; it only replaces the confirmation. The text names the
    // first conflict in the whole table, which need not involve the action just bound.
    SetText(controlsStatus, conflict.empty() ? ActionLabel(action) + ": " + ControlLabel(control) : conflict);
}

// Puts the bindings and the stick and tilt settings back. The order matters: the saved keys go
// first, then the stored settings are applied, and only then does ShowStored read the live values.
void SettingsMenu::ResetControls() {
    StopCapture();
    settings::ResetBindings(engine());
    PreferencesStore& prefs = engine().prefs();
    for (std::string_view key :
         {keys::kInvertPitch, keys::kStickDeadZone, keys::kTiltSensitivity, keys::kTiltNeutralX, keys::kTiltNeutralY}) {
        // The keys are deleted instead of being written with default values, so the defaults stay
        // defined in one place, where the settings are read.
        prefs.DeleteKey(key);
    }
    settings::ApplyStoredSettings(engine());
    ShowStored();
    // ShowStored has just written the conflict text or an empty one; the confirmation appears only
    // when there is no conflict to tell.
    if (controlsStatus && controlsStatus->text.empty()) controlsStatus->text = "Controls back to their defaults";
}

// Saves the choice and sets the live value in the same call, so it works at once and there is no
// separate apply step. The other setters below follow this pattern, except SetHints.
void SettingsMenu::SetInvertPitch(bool on) {
    engine().prefs().SetInt(keys::kInvertPitch, on ? 1 : 0);
    engine().input().bindings().settings.invertPitch = on;
    RefreshSwitches();
}

void SettingsMenu::SetDeadZone(float value) {
    // Stopping at 0.9 leaves the stick some travel outside the dead zone; at 1 its whole reach
    // would be swallowed.
    const float v = std::clamp(value, 0.0f, 0.9f);
    engine().prefs().SetFloat(keys::kStickDeadZone, v);
    engine().input().bindings().settings.stickDeadZone = v;
    SetText(deadZoneText, Percent(v));
}

void SettingsMenu::SetTiltSensitivity(float value) {
    // The lower limit stays above zero, since a factor of 0 would cancel the tilt altogether.
    const float v = std::clamp(value, 0.25f, 3.0f);
    engine().prefs().SetFloat(keys::kTiltSensitivity, v);
    engine().input().bindings().settings.tiltSensitivity = v;
    SetText(tiltText, Times(v));
}

// Takes the x and y of the present reading as the level position, both in the save and live, so
// the new zero holds from now on and after a restart.
void SettingsMenu::Recalibrate() {
    const Vec3 held = engine().input().rawAcceleration();
    engine().prefs().SetFloat(keys::kTiltNeutralX, held.x);
    engine().prefs().SetFloat(keys::kTiltNeutralY, held.y);
    engine().input().bindings().settings.tiltNeutral = Vec2(held.x, held.y);
    SetText(controlsStatus, "Tilt: the angle held now is level");
}

void SettingsMenu::SetQuality(int preset) {
    // Checked before the cast, so a wrong number from a button changes neither the save nor the
    // graphics.
    if (preset < 0 || preset > static_cast<int>(QualityPreset::High)) return;
    const auto chosen = static_cast<QualityPreset>(preset);
    engine().prefs().SetString(keys::kGraphicsQuality, PresetName(chosen));
    // The current settings are passed along because the same structure also holds fullscreen,
    // vsync and the interface scale, which the player chooses separately.
    engine().graphics() = GraphicsSettings::ForPreset(chosen, engine().graphics());
    RefreshGraphics();
}

void SettingsMenu::SetFullscreen(bool on) {
    engine().prefs().SetInt(keys::kFullscreen, on ? 1 : 0);
    engine().graphics().fullscreen = on;
    // Also updates shownFullscreen_, so Update does not see this change as one from outside and
    // redraw again.
    RefreshSwitches();
}

void SettingsMenu::SetVsync(bool on) {
    engine().prefs().SetInt(keys::kVsync, on ? 1 : 0);
    engine().graphics().vsync = on;
    RefreshSwitches();
}

void SettingsMenu::SetUiScale(float value) {
    // The clamped value is what is saved, applied and shown, so the three cannot differ.
    const float v = std::clamp(value, GraphicsSettings::kMinUiScale, GraphicsSettings::kMaxUiScale);
    engine().prefs().SetFloat(keys::kUiScale, v);
    engine().graphics().uiScale = v;
    SetText(uiScaleText, Percent(v));
}

void SettingsMenu::SetMasterVolume(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    engine().prefs().SetFloat(keys::kMasterVolume, v);
    engine().audio().SetMasterVolume(v);
}

void SettingsMenu::SetHints(bool on) {
    // Hints have no live copy in the engine; the label is read back from the preferences, so the
    // write must come first.
    engine().prefs().SetInt(keys::kFlightHints, on ? 1 : 0);
    RefreshSwitches();
}

void SettingsMenu::AskResetProgress() {
    // Nothing is erased yet. While the confirmation is open, Focusable offers only its controls,
    // so the keys cannot reach the rest of the menu.
    if (resetConfirm) resetConfirm->SetActive(true);
}

void SettingsMenu::CancelResetProgress() {
    if (resetConfirm) resetConfirm->SetActive(false);
}

void SettingsMenu::ConfirmResetProgress() {
    if (resetConfirm) resetConfirm->SetActive(false);
    std::string copy;
    // IsSettingKey is the filter for what survives: volumes, graphics and bindings stay. On
    // failure the method returns before the scene change, and the player remains in the menu with
    // a message.
    if (!engine().prefs().StartOverKeeping(keys::IsSettingKey, copy)) {
        SetText(gameplayStatus, "Could not start over: your progress is unchanged");
        return;
    }
    engine().log().Info("Settings: progress reset");
    // The menu may be open over a paused level, and the time scale belongs to the engine, not the
    // scene; without this the next scene could start frozen.
    engine().time().SetTimeScale(1.0f);
    engine().scenes().LoadScene(sceneAfterReset);
}

}  // namespace sky
