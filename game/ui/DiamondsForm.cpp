/*
 * Mirrors the stored diamond count on a label, writing each change at once through
 * SetDiamondsCount, with the first read held back until the game's init event.
 */
#include "game/ui/DiamondsForm.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"

void DiamondsForm::Start() {
    CLAW_REQUIRE(GameC::Instance).OnInitComplite.Subscribe(this, [this] { Init(); });
}

void DiamondsForm::Init() {
    StoredValue<int>& diamonds = SLS::Data().Game.Diamonds;
    diamonds.OnValueChanged.Subscribe(this, [this](int count) { SetDiamondsCount(count); });
    // Shows the amount already stored, so the label is right before any change happens.
    SetDiamondsCount(diamonds.Value());
}

void DiamondsForm::SetDiamondsCount(int count) { CLAW_REQUIRE(coinsCount).text = std::to_string(count); }

CLAW_REGISTER_COMPONENT(DiamondsForm) {
    t.Field("coinsCount", &DiamondsForm::coinsCount);
    t.Command("SetDiamondsCount", &DiamondsForm::SetDiamondsCount);
}
