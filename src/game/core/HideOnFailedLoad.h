#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On a loading dialogue: when a scene load fails while it shows (a scene not in the
// build, a scene that could not be built), it hides itself and logs so, so the
// screen under it is usable again whatever the code that showed it does next.
class HideOnFailedLoad : public Component {
    SKY_COMPONENT(HideOnFailedLoad)
public:
    static void Reflect(ClassBuilder<HideOnFailedLoad>& c);

    void OnEnable() override;
    void Update() override;

private:
    unsigned failuresSeen_ = 0;
};

}  // namespace sky
