#pragma once

#include "engine/core/Engine.h"
#include "game/flight/MissionStart.h"

namespace sky {

// The start ring of open-world mission 3: flying in opens its briefing, which
// accepts or declines the mission.
class Mission3Start : public Component {
    SKY_COMPONENT(Mission3Start)
public:
    static void Reflect(ClassBuilder<Mission3Start>& c);

    Ref<GameObject> ParentPanel;
    Ref<GameObject> PanelM3;

    void OnTriggerEnter(Collider& other) override;
    void Mission3StartMethod();
    void CrossBtnM3();
    void ReOpenRing();
    void HideRing();

private:
    flight::MissionStart Ring() const { return {3, ParentPanel, PanelM3}; }
};

}  // namespace sky
