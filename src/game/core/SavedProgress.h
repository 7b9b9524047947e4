#pragma once

#include <string_view>

#include "engine/prefs/PreferencesStore.h"

// The rules every screen shares when it changes saved progress.
namespace sky {

// After a win at currentLevel in mode 1..6. Free flight, career, thunderstorm,
// open world and space unlock the next level only when the level won was the
// highest unlocked one, so replaying an old level unlocks nothing; the
// private-aircraft mode (6) moves on with every win below level index 9.
// Returns whether the mode's unlock key was raised; other modes change nothing.
bool UnlockNextLevel(PreferencesStore& store, int mode, int currentLevel);

// Buys with coins: reads the balance afresh and, only when it covers the price,
// writes balance - price and then sets ownershipKey to 1, flushing both together.
// Returns whether it bought.
bool TryPurchase(PreferencesStore& store, int price, std::string_view ownershipKey);

// A payment whose prize was still on its way when the game stopped without saying
// goodbye (a crash, a kill): the unfinished talent draw is refunded and the wheel's
// spin that was still turning pays what it had won. Runs once at start, before any
// scene; each settlement is one flush. Returns how many it settled.
int SettleUnfinishedPayments(PreferencesStore& store, Log& log);

// Adds amount (negative subtracts) to the coin balance, stopping at the int32
// limits instead of wrapping. Returns the new balance.
int AddCoins(PreferencesStore& store, int amount);

// a + b held at the int32 limits: stored ints may hold anything a damaged or
// edited save put there, so arithmetic on them never overflows.
int SaturatingAdd(int a, int b);

// Adds amount to the stored int at key (absent reads 0) the same way and
// stores the result. Returns it.
int AddToStoredInt(PreferencesStore& store, std::string_view key, int amount);

}  // namespace sky
