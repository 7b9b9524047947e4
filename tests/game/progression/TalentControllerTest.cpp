/*
 * Drives the talents screen through its own buttons and checks what each step leaves in the
 * preferences, the texts and the buttons. A test first stores coins, levels and price index, then
 * builds the screen, because the screen takes its opening state from those stored values. A click
 * on the upgrade button charges the price at once and starts a timed draw. The level, the unlock
 * and the combat gain are credited when that draw ends or when the screen is hidden halfway
 * through. Each test makes its own world, so no stored value passes from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiBuilder.h"
#include "game/core/PrefsKeys.h"
#include "game/progression/CheckLevelNo.h"
#include "game/progression/HighlighterLockCheck.h"
#include "game/progression/PanelValuesUpdate.h"
#include "game/progression/TalentController.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A talents screen of three talents and three prices, wired as the menu wires it:
// each button's children are its face, its lock overlay and its highlight.
struct TalentsWorld : test::TestWorld {
    TalentController* screen = nullptr;
    std::vector<Button*> buttons;
    std::vector<GameObject*> locks;
    std::vector<PanelValuesUpdate*> infos;
    Text* combat = nullptr;

    // Call this after the preferences are stored, since the price text and the button states
    // checked right after it already reflect them. The price list is taken by value so that it can
    // be moved into the screen.
    void Build(std::vector<int> prices = {100, 200, 300}) {
        engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
            GameObject& root = ui::MakeElement(engine, canvas, "Talents", Layout::Stretch());
            screen = &root.AddComponent<TalentController>();
            screen->pricelist = std::move(prices);
            screen->upgradeButton = ui::MakeButton(engine, root, "Upgrade", Layout::Stretch(), "UPGRADE",
                                                   {Bind(*screen, "OnUpgradeButton")});
            screen->backbutton = ui::MakeButton(engine, root, "Back", Layout::Stretch(), "BACK");
            screen->Price = ui::MakeText(engine, root, "Price", Layout::Stretch(), "");
            screen->GameCoinsText = ui::MakeText(engine, root, "Coins", Layout::Stretch(), "");
            combat = &ui::MakeText(engine, root, "Combat", Layout::Stretch(), "");
            for (int n = 0; n < 3; ++n) {
                Button& b = ui::MakeButton(engine, root, "talent" + std::to_string(n), Layout::Stretch(), "");
                // Creation order fixes the child order, so the lock has to be made after the face
                // and before the highlight.
                ui::MakeElement(engine, b.gameObject(), "Face", Layout::Stretch());
                GameObject& lock = ui::MakeElement(engine, b.gameObject(), "Lock", Layout::Stretch());
                lock.AddComponent<HighlighterLockCheck>().prefsnumber = n;
                Image& glow = ui::MakeImage(engine, b.gameObject(), "highlighter", Layout::Stretch(), "");
                glow.gameObject().SetActive(false);
                screen->highlighters.push_back(glow);
                Text& label = ui::MakeText(engine, root, "Level" + std::to_string(n), Layout::Stretch(), "");
                label.gameObject().AddComponent<CheckLevelNo>().levelNo = n;
                screen->talentLevelNo.push_back(label);
                GameObject& panel = ui::MakeElement(engine, root, "panels" + std::to_string(n), Layout::Stretch());
                auto& info = panel.AddComponent<PanelValuesUpdate>();
                info.PrefsNo = n;
                // Six entries cover levels 0 to 5, each holding the level, its power and its
                // combat value. Entry 0 is {0, 0, 7} and entry 1 is {1, 10, 8}, which is where the
                // expected "10%" and "+8" come from.
                for (int l = 0; l <= 5; ++l) info.MyData.push_back({l, 10 * l, 7 + l});
                // Pointers to the six fields let one loop give each its own text object; copies of
                // the references would leave the fields of the panel unset.
                Ref<Text>* texts[] = {&info.Level_text_B,      &info.Power_text_B,      &info.CombatLevel_text_B,
                                      &info.Level_text_Update, &info.Power_text_Update, &info.CombatLevel_text_Update};
                for (Ref<Text>* t : texts) *t = ui::MakeText(engine, panel, "Value", Layout::Stretch(), "");
                // All three panels share this one combat text, so a test can read the new total
                // there whichever talent wins.
                info.rankText = *combat;
                // Starting hidden makes an active panel after a draw proof that the draw opened
                // it.
                panel.SetActive(false);
                screen->panels.push_back(panel);
                buttons.push_back(&b);
                locks.push_back(&lock);
                infos.push_back(&info);
            }
        });
        Frames(1);
    }
    // Runs the clock until the draw has ended (a draw lasts about 7.6 s, a redraw as long again).
    void FinishDraw() {
        // The frame limit turns a draw that never ends into a failed assertion instead of a hang.
        // A fatal assertion leaves only this helper, and the calling test carries on with its own
        // checks.
        for (int i = 0; i < 60 * 120 && screen->drawing; ++i) Frames(1);
        ASSERT_FALSE(screen->drawing);
    }
    // A missing key also reads as 0, so a test that needs to know whether a key is gone has to ask
    // HasKey instead.
    int Get(std::string_view key) { return prefs().GetInt(key, 0); }
};

TEST(TalentController, WithNoPriceLeftTheScreenReadsAll) {
    TalentsWorld w;
    // Index 3 is one past the last of the three prices, and 5000 coins rule out a lack of money as
    // the cause.
    w.prefs().SetInt(keys::kPriceIndex, 3);
    w.prefs().SetInt(keys::kPoints, 5000);
    w.Build();
    EXPECT_EQ(w.screen->Price->text, "ALL");
    EXPECT_FALSE(w.screen->upgradeButton->gameObject().activeSelf());
}

TEST(TalentController, TheUpgradeWaitsForEnoughCoins) {
    TalentsWorld w;
    // One coin short of the first price, the closest amount that must still be refused.
    w.prefs().SetInt(keys::kPoints, 99);
    w.Build();
    EXPECT_EQ(w.screen->Price->text, "100");
    EXPECT_EQ(w.screen->GameCoinsText->text, " 99");
    EXPECT_FALSE(w.screen->upgradeButton->interactable);
}

TEST(TalentController, AFirstWinOfTalentTwoShowsItsPanelCreditsCombatAndUnlocksIt) {
    TalentsWorld w;
    // Talents 0 and 1 are full, so the draw can only land on 2 (after redraws, unpaid).
    w.prefs().SetInt(keys::TalentLevelNumber(0), 5);
    w.prefs().SetInt(keys::TalentLevelNumber(1), 5);
    w.prefs().SetInt(keys::kPoints, 250);
    w.prefs().SetInt(keys::kCombatVal, 40);
    w.Build();
    EXPECT_FALSE(w.buttons[2]->interactable);  // locked until its first win
    EXPECT_TRUE(w.locks[2]->activeSelf());
    w.screen->upgradeButton->Click();
    // These checks run before any frame passes, so the charge must happen inside the click itself:
    // 250 - 100 leaves 150, and the index moves on to the price of 200.
    EXPECT_EQ(w.Get(keys::kShowCombatLevelUpBadges), 1);
    EXPECT_EQ(w.Get(keys::kPoints), 150);
    EXPECT_EQ(w.Get(keys::kPriceIndex), 1);
    EXPECT_EQ(w.screen->Price->text, "200");
    EXPECT_FALSE(w.screen->backbutton->interactable);
    w.FinishDraw();
    EXPECT_EQ(w.Get(keys::kPoints), 150);  // the redraws cost nothing
    EXPECT_EQ(w.Get(keys::TalentLevelNumber(2)), 1);
    EXPECT_EQ(w.Get(keys::HighlighterUnlocked(2)), 1);
    EXPECT_TRUE(w.screen->panels[2]->activeSelf());
    const PanelValuesUpdate& info = *w.infos[2];
    // The first three texts show entry 0, the level before the win, and the other three show entry
    // 1, the level just reached.
    EXPECT_EQ(info.Level_text_B->text, "0");
    EXPECT_EQ(info.Power_text_B->text, "0%");
    EXPECT_EQ(info.CombatLevel_text_B->text, "7");
    EXPECT_EQ(info.Level_text_Update->text, "1");
    EXPECT_EQ(info.Power_text_Update->text, "10%");
    EXPECT_EQ(info.CombatLevel_text_Update->text, "+8");
    // The whole combat value of the new entry is added, not its difference from the entry before:
    // 40 + 8 = 48, where the difference of 8 and 7 would give 41.
    EXPECT_EQ(w.Get(keys::kCombatVal), 48);
    EXPECT_EQ(w.combat->text, "48");
    EXPECT_EQ(w.screen->talentLevelNo[2]->text, "Level: 1");
    EXPECT_FALSE(w.locks[2]->activeSelf());
    EXPECT_TRUE(w.buttons[2]->interactable);
    EXPECT_TRUE(w.screen->backbutton->interactable);
    EXPECT_FALSE(w.screen->upgradeButton->interactable);  // 150 left does not cover the next 200
    // Viewing the panel afterwards by the player's own click credits nothing more.
    w.infos[2]->View();
    EXPECT_EQ(w.Get(keys::kCombatVal), 48);
}

TEST(TalentController, BuyingTheLastPriceEndsWithAll) {
    TalentsWorld w;
    w.prefs().SetInt(keys::kPriceIndex, 2);
    // Exactly the last price, so the purchase must be allowed and must end at 0 coins.
    w.prefs().SetInt(keys::kPoints, 300);
    w.Build();
    w.screen->upgradeButton->Click();
    // Checked both before and after the draw, because the end of the draw updates the screen again
    // and must not bring the button back.
    EXPECT_EQ(w.screen->Price->text, "ALL");
    EXPECT_FALSE(w.screen->upgradeButton->gameObject().activeSelf());
    w.FinishDraw();
    EXPECT_EQ(w.Get(keys::kPoints), 0);
    EXPECT_EQ(w.Get(keys::kPriceIndex), 3);
    EXPECT_EQ(w.screen->Price->text, "ALL");
    EXPECT_FALSE(w.screen->upgradeButton->gameObject().activeSelf());
    EXPECT_TRUE(w.screen->backbutton->interactable);
}

TEST(TalentController, WithEveryTalentFullNoDrawStartsAndNothingIsCharged) {
    TalentsWorld w;
    for (int n = 0; n < 3; ++n) w.prefs().SetInt(keys::TalentLevelNumber(n), 5);
    // Plenty for the first price of 100, so only the full talents can be what disables the button.
    w.prefs().SetInt(keys::kPoints, 1000);
    w.Build();
    EXPECT_FALSE(w.screen->upgradeButton->interactable);
    // Called directly because the button is disabled; the method has to refuse by itself, without
    // relying on the button state.
    w.screen->OnUpgradeButton();
    EXPECT_FALSE(w.screen->drawing);
    EXPECT_FALSE(w.screen->IsInvoking());
    EXPECT_EQ(w.Get(keys::kPoints), 1000);
    EXPECT_EQ(w.Get(keys::kPriceIndex), 0);
}

TEST(TalentController, LeavingMidDrawStopsTheFlashingAndGivesThePaidLevel) {
    struct Case {
        int fullTalents;  // talents 0 .. fullTalents - 1 start at level 5
        const char* reason;
    };
    const Case cases[] = {
        {0, "any talent may win"},
        {2, "only talent 2 is below the top, whatever flashed last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TalentsWorld w;
        for (int n = 0; n < c.fullTalents; ++n) w.prefs().SetInt(keys::TalentLevelNumber(n), 5);
        w.prefs().SetInt(keys::kPoints, 1000);
        w.Build();
        w.screen->upgradeButton->Click();
        // While a draw is under way this key holds the price paid for it, here 100; its removal is
        // checked once the level has been given.
        EXPECT_EQ(w.Get(keys::kTalentDrawPaid), 100);
        // One second is well short of a full draw, so the screen is hidden while the flashing
        // still runs.
        w.RunSeconds(1.0);
        w.screen->gameObject().SetActive(false);
        EXPECT_FALSE(w.screen->IsInvoking());
        EXPECT_FALSE(w.screen->drawing);
        int won = -1, levels = 0;
        for (int n = 0; n < 3; ++n) {
            // The sum catches a second level given by mistake: with two full talents it must be 5
            // + 5 + 1 = 11, with none it must be 1.
            levels += w.Get(keys::TalentLevelNumber(n));
            if (n >= c.fullTalents && w.Get(keys::TalentLevelNumber(n)) == 1) won = n;
        }
        // Fatal, because won is still -1 when no talent gained its level, and the next check uses
        // it as a talent number.
        ASSERT_GE(won, c.fullTalents);
        EXPECT_EQ(levels, 5 * c.fullTalents + 1);
        EXPECT_EQ(w.Get(keys::HighlighterUnlocked(won)), 1);
        EXPECT_EQ(w.Get(keys::kCombatVal), 8);  // entry 1 of its values
        EXPECT_EQ(w.Get(keys::kPoints), 900);
        EXPECT_EQ(w.Get(keys::kPriceIndex), 1);
        EXPECT_FALSE(w.prefs().HasKey(keys::kTalentDrawPaid));
        // Shown again, nothing more is given or taken.
        w.screen->gameObject().SetActive(true);
        w.Frames(2);
        EXPECT_EQ(w.Get(keys::kCombatVal), 8);
        EXPECT_EQ(w.Get(keys::kPoints), 900);
    }
}

TEST(TalentController, OpeningFollowsTheTalentsButtonsGate) {
    struct Case {
        int currentLevel;
        int unlocked;  // "PlayerTalentsUnlock" before
        bool panel;
        int talentUp;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, false, 0, "no level flown: the notice"},
        {1, 0, true,  1, "a level flown: the panel is the player's, with the guide"},
        {0, 1, true,  0, "unlocked before: the panel, no guide again"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TalentsWorld w;
        w.prefs().SetInt(keys::kCurrentLevel, c.currentLevel);
        w.prefs().SetInt(keys::kPlayerTalentsUnlock, c.unlocked);
        w.Build();
        GameObject& panel = w.Create("talentsPanel");
        GameObject& notice = w.Create("notice");
        // Both start hidden, so whichever is active afterwards was shown by TalentsOpen.
        panel.SetActive(false);
        notice.SetActive(false);
        w.screen->talentsPanel = panel;
        w.screen->talentUnlockingNotice = notice;
        w.screen->TalentsOpen();
        EXPECT_EQ(panel.activeSelf(), c.panel) << c.why;
        EXPECT_EQ(notice.activeSelf(), !c.panel) << c.why;
        // The guide flag is raised only on the first opening earned by a flown level; a talents
        // screen unlocked earlier opens without it.
        EXPECT_EQ(w.Get(keys::kTalentUp), c.talentUp) << c.why;
        EXPECT_EQ(w.Get(keys::kPlayerTalentsUnlockReturn), c.panel ? 0 : 1) << c.why;
    }
}

}  // namespace
}  // namespace sky
