/*
 * Works directly on the save document and keeps no balance of its own. Changes go through
 * StoredValue::SetValue, which asks for a save and tells the listeners. Reaching the document
 * through SLS throws when there is none, so Available can be asked first.
 */
#include "game/core/Wallet.h"

#include <algorithm>
#include <limits>

#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"

bool Wallet::Available() {
    SaveLoadSystem* s = SaveLoadSystem::Instance.Get();
    return s && s->Data();
}

int Wallet::Coins() { return std::max(0, SLS::Data().Game.Coins.Value()); }

int Wallet::Sum(int coins, int amount) {
    // Added as long long: 2147483647 plus 10 would overflow an int, and is cut back to 2147483647
    // instead.
    const long long sum = static_cast<long long>(std::max(0, coins)) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

int Wallet::Add(int amount) {
    auto& coins = SLS::Data().Game.Coins;
    coins.SetValue(Sum(coins.Value(), amount));
    return coins.Value();
}

bool Wallet::TrySpend(int amount) {
    // A negative amount is refused, since Add(-amount) would turn it into a gain.
    if (amount < 0 || Coins() < amount) return false;
    Add(-amount);
    return true;
}

void Wallet::Set(int coins) { SLS::Data().Game.Coins.SetValue(std::max(0, coins)); }

void Wallet::AddDiamonds(int amount) {
    auto& diamonds = SLS::Data().Game.Diamonds;
    diamonds.SetValue(Sum(diamonds.Value(), amount));
}

bool Wallet::FreeCoinsOffered() { return Coins() < 1 && SLS::Data().Game.FreeCoinsWait.Value() <= 0; }

bool Wallet::TakeFreeCoins() {
    if (!FreeCoinsOffered()) return false;
    Add(FreeCoins);
    SLS::Data().Game.FreeCoinsWait.SetValue(FreeCoinsEverySeconds);
    return true;
}

void Wallet::CountPlayTime(int seconds) {
    auto& wait = SLS::Data().Game.FreeCoinsWait;
    if (seconds <= 0 || wait.Value() <= 0) return;
    // The last step can overshoot: 30 seconds left minus 60 gives 0, not -30.
    wait.SetValue(std::max(0, wait.Value() - seconds));
}
