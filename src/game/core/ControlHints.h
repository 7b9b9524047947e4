#pragma once

#include <functional>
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
    // True while the aircraft flown turns by its nose (the arcade handling: the side
    // keys swing it round) rather than banking; set by the play scene.
    std::function<bool()> turnsByNose;

    // The line for one family, from the bindings table ("Left / Right roll, ...").
    // Both handlings level out by themselves once the keys are let go, and the line
    // says so: a new pilot otherwise fights the nose coming back.
    static std::string HintLine(const InputBindings& bindings, DeviceFamily family, bool byNose = false);

    void Update() override;

private:
    InputDevice shownFor_ = InputDevice::Touch;
    bool shown_ = true;
    bool byNose_ = false;
};

}  // namespace sky
