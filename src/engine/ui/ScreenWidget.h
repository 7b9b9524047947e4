#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/UiList.h"

namespace sky {

// A control drawn straight on the screen rather than on a canvas (the touch kit's
// stick and buttons): it places itself by the screen's size and says how it looks.
class ScreenWidget : public Component {
public:
    ScreenWidget() { SetDrawnAs(DrawnAs::Widget); }

    // Called by the front end each frame before the engine's frame.
    virtual void SetScreenSize(Vec2 size) = 0;
    // Adds what it draws now.
    virtual void Describe(UiList& out) const = 0;
};

}  // namespace sky
