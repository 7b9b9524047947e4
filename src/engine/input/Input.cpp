/*
 * Stores key, pad and touch events as they arrive and, at the start of a frame, turns them into
 * named axes, button edges and touch phases. BeginFrame drives this: ApplyBindings reads the held
 * controls through the compiled rows and writes with SetAxis and SetButton, the calls scripts use
 * too; then pending button edges are promoted and touches aged. Control names are lowered on
 * entry, so lookups must use lower case. touches_ and touchStates_ run in parallel and must grow,
 * shrink and be erased together.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Strings.h"

namespace sky {

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

// Readers see the new value at once; unlike button edges it does not wait for BeginFrame.
void Input::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    const float v = std::clamp(value, -1.0f, 1.0f);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), v);
    } else {
        it->second = v;
    }
}

bool Input::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool Input::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool Input::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

void Input::UseButtonDown(std::string_view name) {
    if (auto it = buttons_.find(name); it != buttons_.end()) it->second.down = false;
}

void Input::SetButton(std::string_view name, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    Button& b = it->second;
    // Edges are taken against the previous state, so repeating a state adds none. A press and
    // release between two frames sets both flags, and the next frame reads down and up together
    // with held already false.
    if (held && !b.held) b.pendingDown = true;
    if (!held && b.held) b.pendingUp = true;
    b.held = held;
}

Touch Input::GetTouch(int index) const {
    // An index out of range gives a default Touch, whose phase is Began, so callers must go by
    // touchCount() and not by the phase.
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[static_cast<std::size_t>(index)];
}

void Input::TouchDown(int fingerId, Vec2 position) {
    lastDevice_ = InputDevice::Touch;
    for (std::size_t i = 0; i < touches_.size();) {
        // An id holds one entry at most: a finger that lands again replaces its earlier touch,
        // whatever phase that had reached.
        if (touches_[i].fingerId == fingerId) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            touchStates_.erase(touchStates_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    touches_.push_back(Touch{fingerId, position, Vec2(0.0f), TouchPhase::Began});
    touchStates_.push_back(TouchState{});
}

void Input::TouchMove(int fingerId, Vec2 position) {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        // A move that arrives after the release must not turn Ended back into Moved, or BeginFrame
        // would never drop the touch.
        if (t.fingerId != fingerId || t.phase == TouchPhase::Ended) continue;
        // Several moves within one frame add up: from x 10 to 13 and then 18 gives a delta of 8.
        if (touchStates_[i].seen && !touchStates_[i].moved) t.deltaPosition = Vec2(0.0f);  // a new frame's move
        t.deltaPosition += position - t.position;
        t.position = position;
        touchStates_[i].moved = true;
        if (touchStates_[i].seen) t.phase = TouchPhase::Moved;
    }
}

void Input::TouchUp(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) t.phase = TouchPhase::Ended;
    }
}

Vec3 Input::acceleration() const {
    const InputSettings& s = bindings_.settings;
    // Only x and y are calibrated. With a neutral x of 0.1 and a sensitivity of 2, a raw 0.3 reads
    // as 0.4.
    return Vec3((acceleration_.x - s.tiltNeutral.x) * s.tiltSensitivity,
                (acceleration_.y - s.tiltNeutral.y) * s.tiltSensitivity, acceleration_.z);
}

void Input::SetControl(ControlKind kind, std::string_view name, bool held) {
    auto key = std::make_pair(kind, ToLowerAscii(name));
    if (held) {
        lastDevice_ = kind == ControlKind::PadButton     ? InputDevice::Gamepad
                      : kind == ControlKind::MouseButton ? InputDevice::Mouse
                                                         : InputDevice::Keyboard;
        // The check against heldControls_ keeps a key that was down before the capture, and
        // repeats its press, from being taken as the answer.
        if (capturing_ && !captured_ && !heldControls_.contains(key)) {
            captured_ = BoundControl{kind, std::string(name)};
            capturing_ = false;
            ignored_.insert(key);
        } else if (!ignored_.contains(key)) {
            pressedSinceFrame_.insert(key);
        }
        heldControls_.insert(std::move(key));
    } else {
        // pressedSinceFrame_ is left alone on release; that is what lets a quick tap still act in
        // the next ApplyBindings.
        ignored_.erase(key);
        heldControls_.erase(key);
    }
}

void Input::SetPadAxis(std::string_view name, float value) {
    // std::clamp would let a NaN through, so non-finite values become 0 first.
    const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    std::string lower = ToLowerAscii(name);
    if (std::fabs(v) > bindings_.settings.stickDeadZone) lastDevice_ = InputDevice::Gamepad;
    // Falling back to half or less counts as letting go of an axis, which ends its being ignored
    // after a capture.
    if (std::fabs(v) <= 0.5f) {
        ignoredAxes_.erase(lower);
    } else if (capturing_ && !captured_ && !ignoredAxes_.contains(lower)) {
        captured_ = BoundControl{ControlKind::PadAxis, std::string(name), v < 0.0f ? -1.0f : 1.0f};
        capturing_ = false;
        ignoredAxes_.insert(lower);
    }
    // The real value is stored even for an ignored axis; PadAxisValue does the masking when it
    // reads.
    padAxes_[std::move(lower)] = v;
}

void Input::BeginCapture() {
    capturing_ = true;
    captured_.reset();
    // An axis already pushed is not the player's answer.
    for (const auto& [axis, value] : padAxes_) {
        if (std::fabs(value) > 0.5f) ignoredAxes_.insert(axis);
    }
}

void Input::CancelCapture() {
    // The ignored sets stay as they are, so an axis that was pushed when the capture began reads 0
    // until it comes back to half or less.
    capturing_ = false;
    captured_.reset();
}

std::optional<BoundControl> Input::TakeCaptured() { return std::exchange(captured_, std::nullopt); }

bool Input::IsControlHeld(ControlKind kind, std::string_view name) const {
    return heldControls_.contains(std::make_pair(kind, ToLowerAscii(name)));
}

void Input::ReleaseControls() {
    heldControls_.clear();
    // Without this, a key pressed just before the release would still act once. Bound axes and
    // buttons go back to rest in the next ApplyBindings, through their `last` values.
    pressedSinceFrame_.clear();
    ignored_.clear();
    ignoredAxes_.clear();
    for (auto& [name, value] : padAxes_) value = 0.0f;
}

float Input::PadAxisValue(std::string_view lowerCaseName) const {
    auto raw = [&](std::string_view axis) {
        auto it = padAxes_.find(axis);
        return it == padAxes_.end() || ignoredAxes_.contains(it->first) ? 0.0f : it->second;
    };
    const InputSettings& s = bindings_.settings;
    const std::string_view lower = lowerCaseName;
    if (lower == "leftx" || lower == "lefty") {
        // Both axes of a stick are needed to get one of them, because the dead zone is a circle.
        // With leftx 0.3, lefty 0.4 and a dead zone of 0.2, the length 0.5 becomes 0.375 and leftx
        // reads 0.225.
        const Vec2 stick = ApplyRadialDeadZone(Vec2(raw("leftx"), raw("lefty")), s.stickDeadZone);
        return lower == "leftx" ? stick.x : stick.y;
    }
    if (lower == "rightx" || lower == "righty") {
        const Vec2 stick = ApplyRadialDeadZone(Vec2(raw("rightx"), raw("righty")), s.stickDeadZone);
        return lower == "rightx" ? stick.x : stick.y;
    }
    return ApplyDeadZone(std::clamp(raw(lower), 0.0f, 1.0f), s.triggerDeadZone);
}

void Input::CompileBindings() {
    auto index = [](auto& targets, const std::string& name) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i].name == name) return i;
        }
        // Rows refer to targets by index and not by pointer, since this push may move the vector's
        // elements.
        targets.push_back({name});
        return targets.size() - 1;
    };
    // Targets that leave the table keep their last state, so a held axis is still let go.
    for (const AxisBinding& b : bindings_.axes) index(boundAxes_, b.axis);
    for (const ButtonBinding& b : bindings_.buttons) index(boundButtons_, b.button);
    axisRows_.clear();
    buttonRows_.clear();
    for (const AxisBinding& b : bindings_.axes) {
        axisRows_.push_back({index(boundAxes_, b.axis), b.kind, ToLowerAscii(b.control), b.scale});
    }
    for (const ButtonBinding& b : bindings_.buttons) {
        buttonRows_.push_back({index(boundButtons_, b.button), b.kind, ToLowerAscii(b.control), 1.0f});
    }
    // The non-const bindings() clears this flag. Rows edited through a reference kept from before
    // this point go unnoticed until it is called again; the settings are read directly and need no
    // compiling.
    compiled_ = true;
}

void Input::ApplyBindings() {
    if (!compiled_) CompileBindings();
    // While the controls screen waits for a key nothing bound acts.
    const bool live = !capturing_;
    auto controlHeld = [&](const CompiledRow& row) {
        const auto key = std::make_pair(row.kind, row.control);
        return live && (heldControls_.contains(key) || pressedSinceFrame_.contains(key)) && !ignored_.contains(key);
    };
    // Lets an idle frame skip building a string key for each row.
    const bool anyHeld = !heldControls_.empty() || !pressedSinceFrame_.empty();
    // Keys against keys add up; between keys and a stick the one pushed further wins.
    for (BoundAxis& axis : boundAxes_) axis.held = axis.analog = 0.0f;
    for (const CompiledRow& row : axisRows_) {
        BoundAxis& axis = boundAxes_[row.target];
        if (row.kind == ControlKind::PadAxis) {
            if (live && !padAxes_.empty()) axis.analog += PadAxisValue(row.control) * row.scale;
        } else if (anyHeld && controlHeld(row)) {
            axis.held += row.scale;
        }
    }
    for (BoundAxis& axis : boundAxes_) {
        const float held = std::clamp(axis.held, -1.0f, 1.0f);
        const float analog = std::clamp(axis.analog, -1.0f, 1.0f);
        // Left and Right held together sum to 0, which leaves the axis to the stick. On a tie the
        // keys win.
        float value = std::fabs(held) >= std::fabs(analog) ? held : analog;
        if (bindings_.settings.invertPitch && axis.name == InputBindings::kPitchAxis) value = -value;
        // After a push of 0.7 is let go, `last` is still 0.7, so 0 is written once; from then on
        // the axis is left to other writers.
        if (value != 0.0f || axis.last != 0.0f) SetAxis(axis.name, value);
        axis.last = value;
    }

    for (BoundButton& button : boundButtons_) button.held = false;
    for (const CompiledRow& row : buttonRows_) {
        BoundButton& button = boundButtons_[row.target];
        if (row.kind == ControlKind::PadAxis) {
            // The threshold applies after the dead zone: with a trigger dead zone of 0.2, the raw
            // value must pass 0.6. The negative half of a stick does not press a button.
            button.held = button.held || (live && !padAxes_.empty() && PadAxisValue(row.control) > 0.5f);
        } else {
            button.held = button.held || (anyHeld && controlHeld(row));
        }
    }
    for (BoundButton& button : boundButtons_) {
        // Passing on changes alone keeps an idle binding from releasing a button that a script
        // holds.
        if (button.held != button.last) SetButton(button.name, button.held);
        button.last = button.held;
    }
    // Cleared after both loops have read it, so a tap counts as held for this frame and is
    // released in the next.
    pressedSinceFrame_.clear();

    if (bindings_.settings.emulateTilt) {
        Vec2 stick{0.0f};
        for (const BoundAxis& axis : boundAxes_) {
            if (axis.name == InputBindings::kRollAxis) stick.x = axis.last;
            if (axis.name == InputBindings::kPitchAxis) stick.y = axis.last;
        }
        // Written while the stick is pushed and once more at centre, so a resting stick does not
        // overwrite acceleration set from elsewhere.
        if (stick != Vec2(0.0f) || boundTilt_ != Vec2(0.0f)) SetAcceleration(EmulatedTilt(stick.x, stick.y));
        boundTilt_ = stick;
    }
}

void Input::BeginFrame() {
    // Must run before the loop below: SetButton raises the pending edges that the loop promotes,
    // and the other order would show a bound press one frame late.
    ApplyBindings();
    for (auto& [name, b] : buttons_) {
        b.down = std::exchange(b.pendingDown, false);
        b.up = std::exchange(b.pendingUp, false);
    }
    // A touch is seen Began or Ended during exactly one frame, then it settles or goes.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch t = touches_[i];
        TouchState s = touchStates_[i];
        if (t.phase == TouchPhase::Ended) {
            if (s.endShown) continue;  // its Ended frame has been seen: gone
            s.endShown = true;
        } else if (s.seen) {
            if (!s.moved) {
                t.phase = TouchPhase::Stationary;
                t.deltaPosition = Vec2(0.0f);
            }
        }
        s.seen = true;
        s.moved = false;
        // Compacts in place: `keep` never passes `i`, so no unread touch is overwritten and the
        // order stays.
        touches_[keep] = t;
        touchStates_[keep] = s;
        ++keep;
    }
    touches_.resize(keep);
    touchStates_.resize(keep);
}

}  // namespace sky
