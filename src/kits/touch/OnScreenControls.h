#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// The on-screen controls are for a player who touches the screen: `controls` show
// once a touch is seen and hide again when a key, the gamepad or the mouse is used,
// so a desktop with a keyboard never carries an idle thumb stick. Sits on an object
// that stays active (the parent of the controls, say).
class OnScreenControls : public Component {
    SKY_COMPONENT(OnScreenControls)
public:
    static void Reflect(ClassBuilder<OnScreenControls>& c);

    std::vector<Ref<GameObject>> controls;

    void OnEnable() override;
    void Update() override;

private:
    void Show(bool shown);
    bool shown_ = true;
};

}  // namespace sky
