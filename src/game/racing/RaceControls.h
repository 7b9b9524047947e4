#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Bindings.h"

namespace sky {

// What the player's controls do in the race, one table for every device: the
// "Horizontal" axis (arrows, A/D, the left stick) and the on-screen LEFT and
// RIGHT buttons steer, "Brake" brakes, "Shoot" fires, "NudgeLeft"/"NudgeRight"
// nudge. Each control calls its press actions when it goes down and its release
// actions when it comes up, as a held on-screen button would.
class RaceControls : public Component {
    SKY_COMPONENT(RaceControls)
public:
    static void Reflect(ClassBuilder<RaceControls>& c);

    struct Control {
        std::string name;
        std::vector<ActionBinding> press;
        std::vector<ActionBinding> release;
        bool held = false;
    };

    // The steering pair is one control each way; the others are buttons by name.
    Control left{"SteerLeft", {}, {}};
    Control right{"SteerRight", {}, {}};
    std::vector<Control> buttons;
    float steerThreshold = 0.5f;
    int steering = 0;  // -1, 0, 1 as last told

    void Update() override;

private:
    void Set(Control& control, bool held);
};

}  // namespace sky
