/*
 * Keeps a label in step with the stored coin count, using a coroutine for rises and a direct write
 * for everything else. Start waits for the game's init event before Init reads the save data; from
 * then on each change goes through Follow. Both paths write through SetCoinsCount, so shown
 * matches the label and is where the next count begins.
 */
#include "game/ui/CoinsForm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"

void CoinsForm::Start() {
    CLAW_REQUIRE(GameC::Instance).OnInitComplite.Subscribe(this, [this] { Init(); });
}

void CoinsForm::Init() {
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    coins.OnValueChanged.Subscribe(this, [this](int count) { Follow(count); });
    SetCoinsCount(coins.Value());
}

void CoinsForm::SetCoinsCount(int count) {
    shown = count;
    CLAW_REQUIRE(coinsCount).text = std::to_string(count);
}

void CoinsForm::Follow(int count) {
    // A count still running would go on writing its own numbers over the new ones.
    if (counting && counting->IsRunning()) StopCoroutine(counting);
    if (count <= shown || countUpTime <= 0 || !gameObject->ActiveInHierarchy()) {
        SetCoinsCount(count);
        return;
    }
    // If a count from 10 to 20 is interrupted at 14 by a new total of 25, it goes on from 14.
    counting = StartCoroutine(CountUp(this, shown, count));
}

engine::Routine CoinsForm::CountUp(CoinsForm* self, int from, int to) {
    if (self->countUpDelay > 0) co_await engine::WaitForSeconds{self->countUpDelay};
    float t = 0;
    while (t < self->countUpTime) {
        const float k = t / self->countUpTime;
        // Rounds down, so the final number appears only with the last call below: from 10 to 15,
        // halfway shows 12.
        self->SetCoinsCount(from + static_cast<int>(std::floor((to - from) * k)));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    self->SetCoinsCount(to);
}

CLAW_REGISTER_COMPONENT(CoinsForm) {
    t.Field("coinsCount", &CoinsForm::coinsCount);
    t.Field("countUpDelay", &CoinsForm::countUpDelay);
    t.Field("countUpTime", &CoinsForm::countUpTime);
    t.Command("SetCoinsCount", &CoinsForm::SetCoinsCount);
}
