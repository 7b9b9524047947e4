/*
 * Checks how a win, a purchase, a reward and an interrupted payment change the stored progress,
 * and how the keys holding it are spelled. The rules run on a bare PreferencesStore, with no
 * engine or scene, and the results are read back through the same keys. Tables that count entries
 * or look for leftover notes build a new store for each row; the other store tests share the
 * fixture's store, so their steps build on one another.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"

namespace sky {
namespace {

class SavedProgressTest : public ::testing::Test {
protected:
    // Declared before the store, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the log outlives the store.
    Log log_;
    PreferencesStore store_{log_};
};

TEST_F(SavedProgressTest, UnlockNextLevelRuleTable) {
    struct Case {
        int mode;
        std::optional<int> before;  // nullopt: a new player without the key
        int levelWon;
        int after;
        const char* reason;
    };
    const Case cases[] = {
        {1, std::nullopt, 0, 1, "a new player's first free-flight win"},
        {1, 3, 3, 4, "won the highest unlocked level"},
        {1, 3, 1, 3, "replayed an earlier level"},
        {2, 9, 9, 10, "career follows the same rule"},
        {2, 9, 4, 9, "career replay"},
        {3, 5, 5, 6, "thunderstorm"},
        {3, 5, 6, 5, "a level beyond the unlocked one does not count"},
        {4, 2, 2, 3, "open world, the rule written out"},
        {4, 2, 0, 2, "open world replay"},
        {5, 7, 7, 8, "space"},
        {5, 7, 2, 7, "space replay"},
        {6, std::nullopt, 0, 1, "private aircraft, first win"},
        {6, 4, 1, 5, "private aircraft rises on any win, even a replay"},
        {6, 4, 8, 5, "level 8 still raises it"},
        {6, 4, 9, 4, "level 9 and above do not"},
        {6, 12, 0, 13, "no matter how far it already is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // These hide the fixture's members on purpose. The entry count at the end of the loop must
        // see this row's key alone.
        Log log;
        PreferencesStore store(log);
        const std::string key = keys::UnLockLevelsKey(c.mode);
        if (c.before) store.SetInt(key, *c.before);
        // In modes 1 to 5 the number rises by one only when the level won equals it: 3 with level
        // 3 gives 4, 3 with level 1 stays 3. Mode 6 looks only at the level won: 4 with level 8
        // gives 5, with level 9 it stays 4.
        const bool raised = UnlockNextLevel(store, c.mode, c.levelWon);
        EXPECT_EQ(store.GetInt(key), c.after);
        // A missing key counts as 0 here, so a first win from nothing to 1 must report true and 5
        // staying at 5 must report false.
        EXPECT_EQ(raised, c.after != c.before.value_or(0));
        // No other mode's progress moves.
        EXPECT_EQ(store.Entries().size(), c.before || raised ? 1u : 0u);
    }
}

TEST_F(SavedProgressTest, UnlockInAModeOutsideOneToSixWritesNothing) {
    // 0 and 7 lie just past each end of the range. Level 0 is the win that raises a new player in
    // modes 1 and 6, so an untouched store shows that the mode was refused.
    for (int mode : {0, 7, -1}) {
        EXPECT_FALSE(UnlockNextLevel(store_, mode, 0));
    }
    EXPECT_TRUE(store_.Entries().empty());
}

TEST_F(SavedProgressTest, PurchaseNeedsTheWholePrice) {
    store_.SetInt(keys::kPoints, 500);
    // One coin short. A refusal must leave both sides alone: no coins taken and no ownership key
    // written.
    EXPECT_FALSE(TryPurchase(store_, 501, keys::Plane(3)));
    EXPECT_EQ(store_.GetInt(keys::kPoints), 500);
    EXPECT_FALSE(store_.HasKey(keys::Plane(3)));

    // A price equal to the balance is enough: 500 - 500 leaves 0, and the item's key becomes 1.
    EXPECT_TRUE(TryPurchase(store_, 500, keys::Plane(3)));
    EXPECT_EQ(store_.GetInt(keys::kPoints), 0);
    EXPECT_EQ(store_.GetInt(keys::Plane(3)), 1);

    // The balance is read afresh: coins earned in between count.
    store_.SetInt(keys::kPoints, 40);
    EXPECT_TRUE(TryPurchase(store_, 40, keys::GunSkinOwned(1, 2)));
    EXPECT_EQ(store_.GetInt(keys::kPoints), 0);
}

TEST_F(SavedProgressTest, UnfinishedPaymentsAreSettledOnceAtStart) {
    struct Case {
        // Amounts in coins: the price paid for a draw and the prize of a spin. Without a value the
        // key is not written at all.
        std::optional<int> drawPaid, prizeDue;  // the notes a crash left behind
        int pointsBefore, priceIndexBefore;
        // The last number counts the notes settled, not the coins paid.
        int pointsAfter, priceIndexAfter, settled;
        const char* reason;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    const Case cases[] = {
        {std::nullopt, std::nullopt, 50, 2, 50, 2, 0, "nothing on its way: nothing changes"},
        {200, std::nullopt, 50, 1, 250, 0, 1, "a draw paid and not given is refunded, its price back in the list"},
        {std::nullopt, 500, 700, 3, 1200, 3, 1, "a spin's prize is paid"},
        {300, 100, 0, 4, 400, 3, 2, "both at once"},
        {200, std::nullopt, 0, 0, 200, 0, 1, "a price index already at 0 stays there"},
        {std::nullopt, 1000, kMax - 10, 0, kMax, 0, 1, "a full purse stays full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Log log;
        PreferencesStore store(log);
        store.SetInt(keys::kPoints, c.pointsBefore);
        store.SetInt(keys::kPriceIndex, c.priceIndexBefore);
        if (c.drawPaid) store.SetInt(keys::kTalentDrawPaid, *c.drawPaid);
        if (c.prizeDue) store.SetInt(keys::kWheelPrizeDue, *c.prizeDue);
        // With both notes, 0 + 300 + 100 gives 400, while the price index drops only from 4 to 3,
        // because the refunded draw alone steps it back.
        EXPECT_EQ(SettleUnfinishedPayments(store, log), c.settled);
        EXPECT_EQ(store.GetInt(keys::kPoints), c.pointsAfter);
        EXPECT_EQ(store.GetInt(keys::kPriceIndex), c.priceIndexAfter);
        // The notes must go with the payment, or the next start would pay them again.
        EXPECT_FALSE(store.HasKey(keys::kTalentDrawPaid));
        EXPECT_FALSE(store.HasKey(keys::kWheelPrizeDue));
        // A second start finds nothing more to settle.
        EXPECT_EQ(SettleUnfinishedPayments(store, log), 0);
        EXPECT_EQ(store.GetInt(keys::kPoints), c.pointsAfter);
    }
}

TEST_F(SavedProgressTest, CoinsSaturateAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int balance;
        int amount;
        int after;
    };
    // Only a sum outside the int range is cut: kMin + 5 - 10 stops at kMin, while kMax + kMin fits
    // and gives -1.
    const Case cases[] = {
        {100, 30, 130},        {100, -130, -30},  // the balance itself is never clamped at zero
        {kMax - 10, 30, kMax}, {kMax, kMax, kMax}, {kMin + 5, -10, kMin},
        {kMin, kMin, kMin},    {kMax, kMin, -1},   {0, kMax, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        store_.SetInt(keys::kPoints, c.balance);
        EXPECT_EQ(AddCoins(store_, c.amount), c.after);
        EXPECT_EQ(store_.GetInt(keys::kPoints), c.after);
    }
}

TEST(PrefsKeys, BuiltKeysAreSpelledLetterForLetter) {
    // Spelling is part of the saved data, since a value stored under one string is not found under
    // another. Mode 1 has no suffix in its level key, unlike modes 2 and 6.
    const std::pair<std::string, const char*> cases[] = {
        {keys::GunDamage(3), "Gun3Damage"},
        {keys::GunMagzine(0), "Gun0Magzine"},
        {keys::GunAccVid(12), "Gun12AccVid"},
        {keys::GunSkin(3), "Gun3Skin"},
        {keys::GunSkinOwned(3, 12), "Gun3Skin12"},
        {keys::MissionDone(7), "Mission7Done"},
        {keys::Plane(10), "Plane10"},
        {keys::TalentLevelNumber(2), "TalentLevelNumber2"},
        {keys::HighlighterUnlocked(0), "HighlighterUnlocked0"},
        {keys::ModeHR(1), "ModeHR1"},
        {keys::EnvHR(4), "EnvHR4"},
        {keys::UnLockLevelsKey(1), "UnLockLevels"},
        {keys::UnLockLevelsKey(2), "UnLockLevelsMode2"},
        {keys::UnLockLevelsKey(6), "UnLockLevelsMode6"},
        {keys::UnLockLevelsKey(7), ""},
        {keys::FillerKey(1), "FillerFlight"},
        {keys::FillerKey(3), "FillerThunder"},
        {keys::FillerKey(6), "FillerBillinare"},
        {keys::FillerKey(0), ""},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

}  // namespace
}  // namespace sky
