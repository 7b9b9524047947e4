#pragma once

#include "engine/core/Engine.h"
#include "game/flight/MissionStart.h"

namespace sky {

// The start ring of open-world mission 1: flying in opens its briefing, which
// accepts or declines the mission.
class Missin1Start : public Component {
    SKY_COMPONENT(Missin1Start)
public:
    static void Reflect(ClassBuilder<Missin1Start>& c);

    Ref<GameObject> ParentPanel;
    Ref<GameObject> PanelM1;

    void OnTriggerEnter(Collider& other) override;
    void Mission1StartMethod();
    void CrossBtnM1();
    void ReOpenRing();
    void HideRing();

private:
    flight::MissionStart Ring() const { return {1, ParentPanel, PanelM1}; }
};

}  // namespace sky
