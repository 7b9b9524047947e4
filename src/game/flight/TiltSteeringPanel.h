#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The tilt, stick and recentre buttons steer the arcade controller only: the panel
// is offered while the active aircraft has one and hidden while an aerodynamic
// aircraft (which flies by the stick alone) or the pilot on foot is in play.
class TiltSteeringPanel : public Component {
    SKY_COMPONENT(TiltSteeringPanel)
public:
    static void Reflect(ClassBuilder<TiltSteeringPanel>& c);

    Ref<GameObject> panel;

    void Update() override;
};

}  // namespace sky
