#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace sky {

// A pointer for players without a mouse or touch screen: the "Horizontal" and
// "Vertical" axes (arrows, WASD, the left stick) move it over the canvas, and
// "Fire1" or "Submit" (Space, Enter, A) click where it stands: a colouring page
// fills there, any other button is pressed. It shows itself when moved and hides
// again when the screen is touched or the mouse moves. Its object sits under the
// canvas, anchored at the canvas's lower left corner; `visual` is what is drawn.
class PadCursor : public Component {
    SKY_COMPONENT(PadCursor)
public:
    static void Reflect(ClassBuilder<PadCursor>& c);

    float speed = 700.0f;  // canvas units a second at full deflection
    Ref<GameObject> visual;

    bool shown() const { return shown_; }
    void Click();

    void Start() override;
    void Update() override;

private:
    void Show(bool shown);
    void Move(Vec2 delta);

    bool shown_ = false;
    Vec2 lastMouse_{0.0f};
};

}  // namespace sky
