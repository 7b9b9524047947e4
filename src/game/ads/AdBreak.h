#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The ad break of a level: after every 40 s of flight (the first after 40 s) it
// pauses the level through the level screens' own pause and offers an ad. Flight
// is game time in the air: the briefing, a pause, a result screen and the break
// itself do not count. WATCH AD shows an interstitial and resumes once it is
// closed; NOT NOW (or Esc) leaves the player at the pause panel, whose RESUME goes
// on. Breaks are ads the player did not ask for: none without the ads service or
// while it holds those back.
class AdBreak : public Component {
    SKY_COMPONENT(AdBreak)
public:
    static void Reflect(ClassBuilder<AdBreak>& c);

    static constexpr float kPeriod = 40.0f;

    Ref<GameObject> AdPanel;
    bool InvokeHere = false;
    int breaks = 0;
    float flown = 0.0f;  // seconds of flight since the last break (or the enabling)

    void OnEnable() override;
    void Update() override;

    void OpenBreak();
    void WatchAd();
    void ClosePanel();

private:
    bool InFlight() const;
    bool PanelUp() const;
};

}  // namespace sky
