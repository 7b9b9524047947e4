#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Scene wiring for panels that open and close by button (settings, notices):
// shows or hides its target.
class PanelSwitch : public Component {
    SKY_COMPONENT(PanelSwitch)
public:
    static void Reflect(ClassBuilder<PanelSwitch>& c);

    Ref<GameObject> target;

    void Show();
    void Hide();
};

}  // namespace sky
