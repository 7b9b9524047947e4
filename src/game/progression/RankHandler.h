#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// The main menu's combat rank: "CombatVal" picks one of seven badges by band,
// shows the number, and briefly highlights a badge above the first.
class RankHandler : public Component {
    SKY_COMPONENT(RankHandler)
public:
    static constexpr int kRanks = 7;
    static constexpr float kHighlightSeconds = 2.7f;
    static void Reflect(ClassBuilder<RankHandler>& c);

    Ref<Text> rankText;
    std::vector<Ref<GameObject>> ranks;  // badges of rank levels 0..6
    Ref<GameObject> highlighter;

    // The rank level of a combat value, and the band key it is shown by.
    static int RankLevel(int combatValue);
    static int BandKey(int rankLevel);

    void CheckRank();
    void ShowRank(int val);
    void SetRankLevel(int level);
    void Wait();
    void HideHighlighter();

    void Start() override;
    void Update() override;

private:
    void Highlight();
};

}  // namespace sky
