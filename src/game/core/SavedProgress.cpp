/*
 * Changes coins, unlocked levels and unfinished payments in the preferences store. Sums are made
 * in 64 bits and narrowed by Saturate, so a damaged value cannot wrap. Purchases and settlements
 * flush at once, while the plain additions and level unlocks leave the flush to their caller.
 */
#include "game/core/SavedProgress.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/PrefsKeys.h"

namespace sky {

namespace {

// The sum or difference of two ints fits in 64 bits, so clamping comes after the arithmetic:
// 2147483647 + 1 stays 2147483647.
int Saturate(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

constexpr int kPrivateAircraftMode = 6;
constexpr int kPrivateAircraftLastUnlockingLevel = 8;

}  // namespace

bool UnlockNextLevel(PreferencesStore& store, int mode, int currentLevel) {
    const std::string key = keys::UnLockLevelsKey(mode);
    if (key.empty()) return false;
    const int unlocked = store.GetInt(key);
    // With 4 stored, a win at level 4 stores 5 and a win at level 2 changes nothing. In mode 6 the
    // stored number is not compared: a win at 8 still raises it, a win at 9 does not.
    const bool raise =
        mode == kPrivateAircraftMode ? currentLevel <= kPrivateAircraftLastUnlockingLevel : unlocked == currentLevel;
    if (!raise) return false;
    store.SetInt(key, Saturate(std::int64_t{unlocked} + 1));
    return true;
}

bool TryPurchase(PreferencesStore& store, int price, std::string_view ownershipKey) {
    const int balance = store.GetInt(keys::kPoints);
    if (balance < price) return false;
    store.SetInt(keys::kPoints, Saturate(std::int64_t{balance} - price));
    store.SetInt(ownershipKey, 1);
    // The payment and what it bought reach the disk together, at once.
    store.Flush();
    return true;
}

int SaturatingAdd(int a, int b) { return Saturate(std::int64_t{a} + b); }

int AddToStoredInt(PreferencesStore& store, std::string_view key, int amount) {
    const int value = SaturatingAdd(store.GetInt(key, 0), amount);
    store.SetInt(key, value);
    return value;
}

int SettleUnfinishedPayments(PreferencesStore& store, Log& log) {
    int settled = 0;
    // The key's presence marks the unfinished payment, so even a stored 0 is settled and its key
    // removed.
    if (store.HasKey(keys::kTalentDrawPaid)) {
        const int paid = store.GetInt(keys::kTalentDrawPaid);
        const int total = AddCoins(store, paid);
        // The price index steps back with the refund, but not below 0.
        store.SetInt(keys::kPriceIndex, std::max(0, SaturatingAdd(store.GetInt(keys::kPriceIndex), -1)));
        // The mark is deleted before the flush, so it leaves the save together with the refund and
        // the next start does not pay again.
        store.DeleteKey(keys::kTalentDrawPaid);
        store.Flush();
        log.Info("Saved progress: a talent draw was cut short; its " + std::to_string(paid) +
                 " hours are refunded (now " + std::to_string(total) + ")");
        ++settled;
    }
    if (store.HasKey(keys::kWheelPrizeDue)) {
        const int prize = store.GetInt(keys::kWheelPrizeDue);
        const int total = AddCoins(store, prize);
        store.DeleteKey(keys::kWheelPrizeDue);
        store.Flush();
        log.Info("Saved progress: a wheel spin was cut short; its prize of " + std::to_string(prize) +
                 " hours is paid (now " + std::to_string(total) + ")");
        ++settled;
    }
    return settled;
}

int AddCoins(PreferencesStore& store, int amount) {
    const int balance = Saturate(std::int64_t{store.GetInt(keys::kPoints)} + amount);
    store.SetInt(keys::kPoints, balance);
    return balance;
}

}  // namespace sky
