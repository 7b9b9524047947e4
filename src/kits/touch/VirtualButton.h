#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/ui/ScreenWidget.h"

namespace sky {

// On-screen touch control: its place is a fraction of the screen (origin bottom
// left) and its radius a fraction of the screen's height, so it sits the same on any
// screen; the front end tells it the screen size each frame (scripts keep the
// default). The desktop draws every live one.
// A round button held down while a touch lies on it (by default "Fire1").
class VirtualButton : public ScreenWidget {
    SKY_COMPONENT(VirtualButton)
public:
    static void Reflect(ClassBuilder<VirtualButton>& c);

    Vec2 center{0.88f, 0.22f};
    float radius = 0.09f;
    std::string button = "Fire1";
    std::string label = "FIRE";
    Vec2 screenSize{1280.0f, 720.0f};

    void SetScreenSize(Vec2 size) override { screenSize = size; }
    void Describe(UiList& out) const override;

    bool pressed() const { return pressed_; }

    void Update() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace sky
