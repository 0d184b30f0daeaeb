#pragma once
// The player's one purse of coins, shared by the crane game and the claw
// machine: the stored `Coins`. Every change goes through here, so the stored
// value is never negative and never overflows.
class Wallet {
public:
    // Whether a save system holds the document (otherwise there is no wallet).
    static bool Available();
    static int Coins();
    // Adds `amount` (a negative amount takes coins, never below 0); the new balance.
    static int Add(int amount);
    // Takes `amount` when the wallet holds that much; false leaves it unchanged.
    static bool TrySpend(int amount);
    // Sets the balance (kept at 0 or above).
    static void Set(int coins);
    static void AddDiamonds(int amount);

    // The claw machine's free top-up: only for a wallet that cannot pay a
    // play, and then once per hour of play, counted down in `FreeCoinsWait`.
    static constexpr int FreeCoins = 10;
    static constexpr int FreeCoinsEverySeconds = 3600;
    static bool FreeCoinsOffered();
    // Pays the free coins when offered and starts the wait; false otherwise.
    static bool TakeFreeCoins();
    // Counts `seconds` of play off the wait.
    static void CountPlayTime(int seconds);

    // The balance after adding `amount` to `coins`, kept within 0..INT_MAX.
    static int Sum(int coins, int amount);
};
