#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Bindings.h"

namespace sky {

// The rewarded relay: the ads service pays a watched rewarded video through its
// RewardAfterAd, which passes it on to the reward giver that registered last. It
// lives for the whole run; Get makes one when none exists yet.
class RewardedManager : public Component {
    SKY_COMPONENT(RewardedManager)
public:
    static void Reflect(ClassBuilder<RewardedManager>& c);

    static inline Ref<RewardedManager> instance;
    static RewardedManager& Get(Engine& engine);

    // The giver (a component with a RewardAfterAd action) of the video being watched.
    Ref<Component> Rewarded;
    int Index = 0;
    // The weapon power panel's receiver of power videos (see RewardedVideo).
    ActionBinding powerVideos;

    void Register(Component& giver, int index);
    void RewardAfterAd();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sky
