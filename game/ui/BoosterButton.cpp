/*
 * Compares the button with the golden claw's state every frame, so nothing has to notify it when
 * diamonds are spent or the booster is used. Buy only passes the press on; the new look follows at
 * the next Update.
 */
#include "game/ui/BoosterButton.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GoldenClaw.h"

namespace {
const engine::Color Waiting(1.0f, 0.78f, 0.2f, 1.0f);
const engine::Color ForSale(0.55f, 0.35f, 0.95f, 1.0f);
const engine::Color Short(0.45f, 0.42f, 0.5f, 0.8f);
}  // namespace

void BoosterButton::Buy() { GoldenClaw::Buy(); }

void BoosterButton::Update() {
    const bool armed = GoldenClaw::Armed();
    const bool canBuy = GoldenClaw::CanBuy();
    if (engine::Button* b = button.Get(); b && b->IsInteractable() != canBuy) b->SetInteractable(canBuy);
    // Armed is asked first, so a waiting booster shows its own colour whatever `canBuy` says.
    if (engine::Image* bg = background.Get()) bg->SetColor(armed ? Waiting : canBuy ? ForSale : Short);
    if (engine::Text* t = label.Get()) {
        const std::string text = armed ? "ON" : std::to_string(GoldenClaw::Price);
        // Written only on a change, as this runs every frame.
        if (t->text != text) t->text = text;
    }
}

CLAW_REGISTER_COMPONENT(BoosterButton) {
    t.Field("button", &BoosterButton::button);
    t.Field("background", &BoosterButton::background);
    t.Field("label", &BoosterButton::label);
    t.Command("Buy", &BoosterButton::Buy);
}
