#include "game/core/SavedProgress.h"

#include <cstdint>
#include <limits>
#include <string>

#include "game/core/PrefsKeys.h"

namespace sky {

namespace {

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
    return true;
}

int SaturatingAdd(int a, int b) { return Saturate(std::int64_t{a} + b); }

int AddToStoredInt(PreferencesStore& store, std::string_view key, int amount) {
    const int value = SaturatingAdd(store.GetInt(key, 0), amount);
    store.SetInt(key, value);
    return value;
}

int AddCoins(PreferencesStore& store, int amount) {
    const int balance = Saturate(std::int64_t{store.GetInt(keys::kPoints)} + amount);
    store.SetInt(keys::kPoints, balance);
    return balance;
}

}  // namespace sky
