#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};  // screen pixels, origin bottom-left
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// The player's input as the game reads it: named axes, held buttons, touches and
// the device's acceleration. The platform (or a script) writes it between frames;
// "down" and "up" are seen during the one frame after the change.
class Input {
public:
    float GetAxis(std::string_view name) const;
    void SetAxis(std::string_view name, float value);

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    void SetButton(std::string_view name, bool held);

    Vec3 acceleration() const { return acceleration_; }
    void SetAcceleration(Vec3 a) { acceleration_ = a; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId);

    Vec2 mousePosition() const { return mousePosition_; }
    void SetMousePosition(Vec2 p) { mousePosition_ = p; }

    // Engine: start of a frame; promotes the changes since the last frame.
    void BeginFrame();

private:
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
};

}  // namespace sky
