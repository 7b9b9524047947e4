#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace sky {

// When keys and the gamepad may move a focus over a canvas's controls: a play
// screen's canvas only while the game is paused, so the arrows steer in flight.
enum class CanvasNavigation { Always, WhilePaused, Never };

// The root of a UI tree, laid out in `referenceResolution` units. On a screen of
// another size the canvas is scaled by a blend of the width and height ratios
// (`matchWidthOrHeight`: 0 follows the width, 1 the height); higher sort orders draw
// on top of lower ones.
class Canvas : public Component {
    SKY_COMPONENT(Canvas)
public:
    Canvas() { SetDrawnAs(DrawnAs::Canvas); }
    static void Reflect(ClassBuilder<Canvas>& c);

    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    CanvasNavigation navigation = CanvasNavigation::Always;
    // The player's interface size (GraphicsSettings::uiScale) enlarges this canvas; a
    // screen laid out to fill the reference resolution (the settings) keeps its size.
    bool followsInterfaceSize = true;

    // Screen pixels per canvas unit.
    float ScaleFactor(Vec2 screenSize) const;
};

}  // namespace sky
