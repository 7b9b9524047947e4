#pragma once

#include "engine/core/Engine.h"
#include "game/flight/MissionStart.h"

namespace sky {

// The start ring of open-world mission 2: flying in opens its briefing, which
// accepts or declines the mission.
class Mission2Start : public Component {
    SKY_COMPONENT(Mission2Start)
public:
    static void Reflect(ClassBuilder<Mission2Start>& c);

    Ref<GameObject> ParentPanel;
    Ref<GameObject> PanelM2;

    void OnTriggerEnter(Collider& other) override;
    void Mission2StartMethod();
    void CrossBtnM2();
    void ReOpenRing();
    void HideRing();

private:
    flight::MissionStart Ring() const { return {2, ParentPanel, PanelM2}; }
};

}  // namespace sky
