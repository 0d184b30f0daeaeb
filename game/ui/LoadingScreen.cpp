/*
 * Rewrites the loading label on each update, deriving the dot count from game time alone, so no
 * counter is kept.
 */
#include "game/ui/LoadingScreen.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void LoadingScreen::Update() {
    const double steps = static_cast<double>(engine::Time::GameTime()) * dotsSpeed;
    // The remainder is taken before the cast, keeping the value small however long the game runs:
    // 6.5 steps leave 2.5, so two dots.
    const int dots = static_cast<int>(std::floor(std::fmod(steps, 4.0)));
    CLAW_REQUIRE(loadingTMP).text = loadingText + std::string(static_cast<size_t>(std::max(dots, 0)), '.');
}

CLAW_REGISTER_COMPONENT(LoadingScreen) {
    t.Field("loadingTMP", &LoadingScreen::loadingTMP);
    t.Field("loadingText", &LoadingScreen::loadingText);
    t.Field("dotsSpeed", &LoadingScreen::dotsSpeed);
}
