#include "game/progression/RankHandler.h"

#include <climits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {
namespace {

struct Band {
    int upTo;  // highest combat value of the band
    int key;
};
// clang-format off
constexpr Band kBands[RankHandler::kRanks] = {
    {30,      30},   // rank 0: no talent yet, or a few levels
    {60,      60},
    {100,     100},
    {130,     130},
    {180,     180},
    {240,     240},
    {INT_MAX, 500},  // rank 6: anything above 240
};
// clang-format on

// Challenge 4 (a rank reached) is marked at these ranks, the third only after a talent upgrade.
bool MarksChallenge(int rank, bool upgraded) { return rank == 1 || rank == 2 || (rank == 3 && upgraded); }

void PlayState(const Ref<GameObject>& badge, const char* state) {
    if (GameObject* b = badge.Get()) {
        if (auto* animator = b->GetComponent<Animator>()) animator->Play(state);
    }
}

}  // namespace

void RankHandler::Reflect(ClassBuilder<RankHandler>& c) {
    c.Action("CheckRank", &RankHandler::CheckRank);
    c.Action("ShowRank", &RankHandler::ShowRank);
    c.Action("SetRankLevel", &RankHandler::SetRankLevel);
    c.Action("Wait", &RankHandler::Wait);
    c.Action("HideHighlighter", &RankHandler::HideHighlighter);
    c.Field("rankText", &RankHandler::rankText);
    c.Field("ranks", &RankHandler::ranks);
    c.Field("highlighter", &RankHandler::highlighter);
}

int RankHandler::RankLevel(int v) {
    for (int r = 0; r < kRanks; ++r) {
        if (v <= kBands[r].upTo) return r;
    }
    return kRanks - 1;
}

int RankHandler::BandKey(int rank) { return kBands[rank < 0 ? 0 : rank >= kRanks ? kRanks - 1 : rank].key; }

void RankHandler::Start() {
    Update();
    CheckRank();
}

void RankHandler::Update() {
    if (Text* t = rankText.Get()) t->text = std::to_string(engine().prefs().GetInt(keys::kCombatVal, 0));
}

void RankHandler::CheckRank() {
    const int rank = RankLevel(engine().prefs().GetInt(keys::kCombatVal, 0));
    if (rank >= 1) Highlight();
    if (rank == 1) PlayState(ranks.empty() ? nullptr : ranks[0], "FadeIn");
    ShowRank(BandKey(rank));
    if (rank == 1 && ranks.size() > 1) PlayState(ranks[1], "FadeOut");
}

void RankHandler::ShowRank(int val) {
    int rank = -1;
    for (int r = 0; r < kRanks; ++r) {
        if (kBands[r].key == val) rank = r;
    }
    if (rank < 0) return;
    if (rank >= 1 && rank - 1 < static_cast<int>(ranks.size()))
        SetActive(ranks[static_cast<std::size_t>(rank - 1)], false);
    if (rank < static_cast<int>(ranks.size())) SetActive(ranks[static_cast<std::size_t>(rank)], true);
    PreferencesStore& prefs = engine().prefs();
    const bool upgraded = prefs.GetInt(keys::kShowCombatLevelUpBadges, 0) == 1;
    if (upgraded) SetRankLevel(rank);
    if (MarksChallenge(rank, upgraded)) prefs.SetInt(keys::MissionDone(4), 1);
}

void RankHandler::SetRankLevel(int level) { engine().prefs().SetInt(keys::kGamePlaCombatLevelUp, level); }

void RankHandler::Highlight() {
    SetActive(highlighter, true);
    Wait();
}

// A delayed call rather than a routine: it still hides the highlight when the menu
// panel was switched off meanwhile.
void RankHandler::Wait() { Invoke("HideHighlighter", kHighlightSeconds); }

void RankHandler::HideHighlighter() { SetActive(highlighter, false); }

}  // namespace sky
