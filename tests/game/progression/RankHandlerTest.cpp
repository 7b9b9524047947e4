/*
 * Checks how the rank widget turns the stored combat value into a badge, a number, a highlight and
 * a challenge mark. The badge is chosen when the widget starts, so RankWorld is built after the
 * preferences are set, while the number keeps following the store frame by frame. The flag left by
 * a talent upgrade decides whether the new rank is recorded.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiBuilder.h"
#include "game/core/PrefsKeys.h"
#include "game/progression/RankHandler.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

struct RankWorld : test::TestWorld {
    RankHandler* rank = nullptr;
    GameObject* highlight = nullptr;

    void Build() {
        engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
            GameObject& widget = ui::MakeElement(engine, canvas, "Rank", Layout::Stretch());
            rank = &widget.AddComponent<RankHandler>();
            rank->rankText = ui::MakeText(engine, widget, "rankText", Layout::Stretch(), "");
            highlight = &ui::MakeElement(engine, widget, "highlighter", Layout::Stretch());
            highlight->SetActive(false);
            rank->highlighter = *highlight;
            // All badges start hidden, so the one found active later is the widget's own choice.
            for (int r = 0; r < RankHandler::kRanks; ++r) {
                GameObject& badge = ui::MakeElement(engine, widget, "ranks" + std::to_string(r), Layout::Stretch());
                badge.SetActive(false);
                rank->ranks.push_back(badge);
            }
        });
        Frames(1);
    }
    // Returns the index of the active badge, -1 when there is none and 99 when several are active.
    // With badges 1 and 2 both on, shown goes from -1 to 1 and then to 99, which matches no
    // expected rank.
    int Shown() const {
        int shown = -1;
        for (int r = 0; r < RankHandler::kRanks; ++r) {
            if (rank->ranks[static_cast<std::size_t>(r)]->activeSelf()) shown = shown == -1 ? r : 99;
        }
        return shown;
    }
};

TEST(RankHandler, BandsAtTheirBoundaries) {
    struct Case {
        int combat;
        int rank;
        bool upgraded;  // "ShowCombatLevelUpBadges"
        // Ranks 1 and 2 mark the challenge with or without the upgrade flag, and ranks 0 and 4 to
        // 6 do not mark it.
        int mission4;
    };
    // clang-format off
    const Case cases[] = {
        {0,    0, false, 0},  // no talent yet: nothing written
        {30,   0, true,  0},
        {31,   1, false, 1},
        {60,   1, true,  1},
        {61,   2, false, 1},
        {100,  2, true,  1},
        {101,  3, false, 0},  // rank 3 marks the challenge only after an upgrade click
        {130,  3, true,  1},
        {131,  4, true,  0},
        {180,  4, false, 0},
        {181,  5, true,  0},
        {240,  5, false, 0},
        {241,  6, true,  0},
        {9999, 6, false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        RankWorld w;
        w.prefs().SetInt(keys::kCombatVal, c.combat);
        w.prefs().SetInt(keys::kShowCombatLevelUpBadges, c.upgraded ? 1 : 0);
        w.Build();
        EXPECT_EQ(RankHandler::RankLevel(c.combat), c.rank) << c.combat;
        EXPECT_EQ(w.Shown(), c.rank) << c.combat;
        EXPECT_EQ(w.rank->rankText->text, std::to_string(c.combat));
        EXPECT_EQ(w.highlight->activeSelf(), c.rank >= 1) << c.combat;
        EXPECT_EQ(w.prefs().GetInt(keys::MissionDone(4), 0), c.mission4) << c.combat;
        if (c.upgraded) {
            // The default of -1 tells a stored rank 0, as at combat 30 with the flag set, from a
            // key that was not written.
            EXPECT_EQ(w.prefs().GetInt(keys::kGamePlaCombatLevelUp, -1), c.rank) << c.combat;
        } else {
            EXPECT_FALSE(w.prefs().HasKey(keys::kGamePlaCombatLevelUp)) << c.combat;
        }
    }
    // A band's key is a number of its own: the top band starts at 241, yet its key is 500.
    EXPECT_EQ(RankHandler::BandKey(6), 500);
}

TEST(RankHandler, TheHighlightGoesAndTheNumberFollowsTheStore) {
    RankWorld w;
    w.prefs().SetInt(keys::kCombatVal, 31);
    w.Build();
    EXPECT_TRUE(w.highlight->activeSelf());
    w.RunSeconds(3.0);
    EXPECT_FALSE(w.highlight->activeSelf());
    w.prefs().SetInt(keys::kCombatVal, 61);
    w.Frames(1);
    EXPECT_EQ(w.rank->rankText->text, "61");
    EXPECT_EQ(w.Shown(), 1);  // the badge moves at the next start of the widget
    // As a combat value 77 would fall in rank 2, but ShowRank takes band keys and ignores it.
    w.rank->ShowRank(77);     // not a band key: nothing happens
    EXPECT_EQ(w.Shown(), 1);
}

}  // namespace
}  // namespace sky
