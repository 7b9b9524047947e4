#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// The in-flight hint line: the controls as bound now, named for the device the
// player used last (keys, or the gamepad's buttons and sticks). Hidden while the
// player steers by touch (the on-screen controls show themselves) and when the
// settings switch hints off.
class ControlHints : public Component {
    SKY_COMPONENT(ControlHints)
public:
    static void Reflect(ClassBuilder<ControlHints>& c);

    Ref<Text> hintText;

    // The line for one family, from the bindings table ("Left / Right roll, ...").
    static std::string HintLine(const InputBindings& bindings, DeviceFamily family);

    void Update() override;

private:
    InputDevice shownFor_ = InputDevice::Touch;
    bool shown_ = true;
};

}  // namespace sky
