#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The ad break of a level: every 40 s of play (the first after 40 s) it pauses the
// level through the level screens' own pause and offers an ad. WATCH AD shows an
// interstitial and resumes once it is closed; NOT NOW leaves the player at the pause panel, whose RESUME
// goes on. A break that comes while the level is paused, briefing or over is
// skipped. Breaks are ads the player did not ask for: none without the ads service
// or while it holds those back.
class AdBreak : public Component {
    SKY_COMPONENT(AdBreak)
public:
    static void Reflect(ClassBuilder<AdBreak>& c);

    static constexpr float kPeriod = 40.0f;

    Ref<GameObject> AdPanel;
    bool InvokeHere = false;
    int breaks = 0;

    void OnEnable() override;
    void OnDisable() override;

    void OpenBreak();
    void WatchAd();
    void ClosePanel();
};

}  // namespace sky
