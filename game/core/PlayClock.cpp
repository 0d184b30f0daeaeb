#include "game/core/PlayClock.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/core/SaveLoadSystem.h"
#include "game/core/Wallet.h"

// Only the clock beside the live save system counts: one a run.
void PlayClock::Update() {
    const SaveLoadSystem* save = SaveLoadSystem::Instance.Get();
    if (!save || save->gameObject != gameObject || !Wallet::Available()) return;
    counted += engine::Time::UnscaledDeltaTime();
    if (counted < StepSeconds) return;
    counted -= StepSeconds;
    Wallet::CountPlayTime(static_cast<int>(StepSeconds));
}

CLAW_REGISTER_COMPONENT(PlayClock) {}
