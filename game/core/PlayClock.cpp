/*
 * Adds up unscaled frame time and hands it to Wallet in whole steps of StepSeconds. Only the
 * component held in Instance counts, so a duplicate does not double the time.
 */
#include "game/core/PlayClock.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/core/Wallet.h"

engine::Ref<PlayClock> PlayClock::Instance;

void PlayClock::Awake() {
    if (!Instance) Instance = this;
}

void PlayClock::Update() {
    if (Instance.Get() != this || !Wallet::Available()) return;
    counted += engine::Time::UnscaledDeltaTime();
    if (counted < StepSeconds) return;
    // Subtracting instead of zeroing carries the remainder into the next step.
    counted -= StepSeconds;
    Wallet::CountPlayTime(static_cast<int>(StepSeconds));
}

CLAW_REGISTER_COMPONENT(PlayClock) {}
