/*
 * Keeps one booster as a stored 0 or 1: Buy sets it, Use clears it, and both depend on Armed.
 */
#include "game/core/GoldenClaw.h"

#include "game/core/SLS.h"
#include "game/core/Wallet.h"

bool GoldenClaw::Armed() { return Wallet::Available() && SLS::Data().Game.GoldenClaw.Value() > 0; }

bool GoldenClaw::CanBuy() { return Wallet::Available() && !Armed() && SLS::Data().Game.Diamonds.Value() >= Price; }

bool GoldenClaw::Buy() {
    if (!CanBuy()) return false;
    Wallet::AddDiamonds(-Price);
    SLS::Data().Game.GoldenClaw.SetValue(1);
    SLS::Save();
    return true;
}

bool GoldenClaw::Use() {
    if (!Armed()) return false;
    // Unlike Buy, this calls no SLS::Save itself.
    SLS::Data().Game.GoldenClaw.SetValue(0);
    return true;
}
