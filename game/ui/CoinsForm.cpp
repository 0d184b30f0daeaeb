#include "game/ui/CoinsForm.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"

void CoinsForm::Start() {
    CLAW_REQUIRE(GameC::Instance).OnInitComplite.Subscribe(this, [this] { Init(); });
}

void CoinsForm::Init() {
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    coins.OnValueChanged.Subscribe(this, [this](int count) { SetCoinsCount(count); });
    SetCoinsCount(coins.Value());
}

void CoinsForm::SetCoinsCount(int count) { CLAW_REQUIRE(coinsCount).text = std::to_string(count); }

CLAW_REGISTER_COMPONENT(CoinsForm) {
    t.Field("coinsCount", &CoinsForm::coinsCount);
    t.Command("SetCoinsCount", &CoinsForm::SetCoinsCount);
}
