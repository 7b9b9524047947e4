#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace sky {

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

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

void Input::SetButton(std::string_view name, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    Button& b = it->second;
    if (held && !b.held) b.pendingDown = true;
    if (!held && b.held) b.pendingUp = true;
    b.held = held;
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[static_cast<std::size_t>(index)];
}

void Input::TouchDown(int fingerId, Vec2 position) {
    for (std::size_t i = 0; i < touches_.size();) {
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
        if (t.fingerId != fingerId || t.phase == TouchPhase::Ended) continue;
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

void Input::BeginFrame() {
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
        touches_[keep] = t;
        touchStates_[keep] = s;
        ++keep;
    }
    touches_.resize(keep);
    touchStates_.resize(keep);
}

}  // namespace sky
