#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/InputBindings.h"

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};  // screen pixels, origin bottom-left
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// What the player used last, so on-screen touch controls show themselves only to a
// player who touches the screen, prompts name the keys or the gamepad's buttons (the
// mouse's player reads the keys), and the UI's focus shows only on keys or a pad.
enum class InputDevice { None, Keyboard, Gamepad, Mouse, Touch };

// The player's input as the game reads it: named axes, held buttons, touches and
// the device's acceleration. The platform (or a script) writes it between frames;
// "down" and "up" are seen during the one frame after the change.
//
// Physical controls (keys, gamepad buttons and axes, mouse buttons) reach the game
// only through `bindings()`: at the start of each frame the bound axes and buttons
// are worked out from the controls held. A bound axis is written while one of its
// controls is pushed and once more, as 0, when they are let go, so on-screen
// controls and scripts can share the same axes.
class Input {
public:
    float GetAxis(std::string_view name) const;
    void SetAxis(std::string_view name, float value);

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    void SetButton(std::string_view name, bool held);
    // Someone acted on this frame's press: GetButtonDown reads false for the rest of it.
    void UseButtonDown(std::string_view name);

    // The tilt after the player's calibration (bindings().settings); raw is the device's own.
    Vec3 acceleration() const;
    Vec3 rawAcceleration() const { return acceleration_; }
    void SetAcceleration(Vec3 a) { acceleration_ = a; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId);

    Vec2 mousePosition() const { return mousePosition_; }
    void SetMousePosition(Vec2 p) { mousePosition_ = p; }

    // A key, gamepad button or mouse button went down or up (names as in
    // InputBindings; unknown names are kept but nothing binds them).
    void SetControl(ControlKind kind, std::string_view name, bool held);
    // A gamepad axis: sticks -1..1 with y growing towards the player, triggers 0..1.
    void SetPadAxis(std::string_view name, float value);
    bool IsControlHeld(ControlKind kind, std::string_view name) const;
    // Lets go of every control, as when the window loses the keyboard.
    void ReleaseControls();
    // Editing the table (the settings screen) takes effect at the next frame.
    InputBindings& bindings() {
        compiled_ = false;
        return bindings_;
    }
    const InputBindings& bindings() const { return bindings_; }
    InputDevice lastDevice() const { return lastDevice_; }
    // The front end tells a real mouse (moved or pressed) from touches it also sees as one.
    void NoteMouseUsed() { lastDevice_ = InputDevice::Mouse; }

    // The controls screen's "press a key": from BeginCapture the next control pressed
    // (a key, a mouse or gamepad button, a gamepad axis pushed past half) is kept
    // for TakeCaptured instead of reaching the game, and stays ignored until it is
    // let go, so the key just bound does not act at once. Nothing bound acts while
    // capturing.
    void BeginCapture();
    void CancelCapture();
    bool capturing() const { return capturing_; }
    std::optional<BoundControl> TakeCaptured();

    // Engine: start of a frame; applies the bindings, then promotes the changes
    // since the last frame.
    void BeginFrame();

private:
    void ApplyBindings();
    void CompileBindings();
    float PadAxisValue(std::string_view lowerCaseName) const;

    struct Button {
        bool held = false;
        bool pendingDown = false;
        bool pendingUp = false;
        bool down = false;
        bool up = false;
    };
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, Button, std::less<>> buttons_;
    struct TouchState {
        bool seen = false;      // a frame has already shown it
        bool moved = false;     // moved since that frame
        bool endShown = false;  // a frame has shown it Ended
    };
    std::vector<Touch> touches_;
    std::vector<TouchState> touchStates_;
    Vec3 acceleration_{0.0f, 0.0f, -1.0f};  // a device lying flat, screen up
    Vec2 mousePosition_{0.0f};

    InputBindings bindings_ = InputBindings::Defaults();
    std::set<std::pair<ControlKind, std::string>> heldControls_;  // names in lower case
    // Pressed since the bindings were last applied: a key pressed and let go between two
    // frames (a quick tap, or a press and release in one event batch) still acts once.
    std::set<std::pair<ControlKind, std::string>> pressedSinceFrame_;
    std::map<std::string, float, std::less<>> padAxes_;  // names in lower case
    // The table as the frame reads it: control names in lower case, targets by index.
    struct CompiledRow {
        std::size_t target;
        ControlKind kind;
        std::string control;
        float scale;
    };
    struct BoundAxis {
        std::string name;
        float last = 0.0f;  // the value it wrote last frame
        float held = 0.0f;
        float analog = 0.0f;
    };
    struct BoundButton {
        std::string name;
        bool last = false;
        bool held = false;
    };
    bool compiled_ = false;
    std::vector<CompiledRow> axisRows_;
    std::vector<CompiledRow> buttonRows_;
    std::vector<BoundAxis> boundAxes_;
    std::vector<BoundButton> boundButtons_;
    Vec2 boundTilt_{0.0f};
    InputDevice lastDevice_ = InputDevice::None;
    bool capturing_ = false;
    std::optional<BoundControl> captured_;
    std::set<std::pair<ControlKind, std::string>> ignored_;  // held since a capture; names in lower case
    std::set<std::string> ignoredAxes_;
};

}  // namespace sky
