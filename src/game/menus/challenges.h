#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sky {

class CoinsManager;

// The challenge list: one row per challenge n, its marks read from "Mission{n}Done"
// (1 done, 2 or more claimed). A claim counts every done challenge as claimed and
// pays once; every row it claimed shows its mark at once, so none pays again.
class challenges : public Component {
    SKY_COMPONENT(challenges)
public:
    static void Reflect(ClassBuilder<challenges>& c);

    static constexpr int kReward = 300;

    std::vector<Ref<GameObject>> ticks;  // per challenge: done, not yet claimed
    std::vector<Ref<GameObject>> tick;   // per challenge: claimed
    std::string claimSound;
    Ref<AudioSource> audioSource;  // the panel's own
    Ref<CoinsManager> coins;       // the coin display, when there is one

    void OnEnable() override;
    void addCOins(int v);

private:
    void ShowMarks();
};

}  // namespace sky
