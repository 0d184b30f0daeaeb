/*
 * Offers the day's reward and pays it on the button press. Show keeps the offer in `shown` and
 * empties `taken`; Take fills `taken` with what was paid and hides the panel, and the two together
 * tell whether an answer is still awaited.
 */
#include "game/ui/DailyRewardUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

engine::Ref<DailyRewardUI> DailyRewardUI::Instance;

namespace {
const engine::Color TakenColor(0.18f, 0.83f, 0.72f, 1.0f);  // the HUD's teal
const engine::Color TodayColor(1.0f, 0.70f, 0.18f, 1.0f);   // gold
const engine::Color LaterColor(0.90f, 0.87f, 0.94f, 1.0f);
}  // namespace

bool DailyRewardUI::Open() const { return gameObject->ActiveSelf() && shown.due && !taken.due; }

// For 50 coins and 1 diamond the line is "+50 coins  +1 diamond"; a part that is zero is left out,
// and with neither the line is empty.
std::string DailyRewardUI::RewardLine(const DailyOffer& offer) {
    std::string line;
    if (offer.coins > 0) line = "+" + std::to_string(offer.coins) + " coins";
    if (offer.diamonds > 0)
        line += (line.empty() ? "+" : "  +") + std::to_string(offer.diamonds) + (offer.diamonds == 1 ? " diamond" : " diamonds");
    return line;
}

void DailyRewardUI::Show() {
    shown = DailyReward::Due();
    taken = DailyOffer{};
    // With nothing due the panel is not opened at all.
    if (!shown.due) return;
    CanvasGroupUI::Show();
    CLAW_REQUIRE(button).SetInteractable(true);
    if (engine::Text* t = dayText.Get())
        t->text = "Day " + std::to_string(shown.streakDay) + " of " + std::to_string(DailyReward::StreakDays);
    if (engine::Text* t = rewardText.Get()) t->text = RewardLine(shown);
    for (size_t i = 0; i < days.size(); ++i) {
        engine::Image* marker = days[i].Get();
        if (!marker) continue;
        const int day = static_cast<int>(i) + 1;
        // On streak day 3, markers 1 and 2 are teal, 3 is gold and the later ones pale.
        marker->SetColor(day < shown.streakDay ? TakenColor : day == shown.streakDay ? TodayColor : LaterColor);
    }
}

// Paid when the button is pressed: a game closed on the panel offers it again today.
void DailyRewardUI::Take() {
    // Blocks a second payout once a paid offer is recorded in `taken`.
    if (!shown.due || taken.due) return;
    taken = DailyReward::Take();
    Hide();
}

void DailyRewardUI::Hide() {
    CanvasGroupUI::Hide();
    CLAW_REQUIRE(button).SetInteractable(false);
}

CLAW_REGISTER_COMPONENT(DailyRewardUI) {
    t.Field("fadeTime", &DailyRewardUI::fadeTime);
    t.Field("button", &DailyRewardUI::button);
    t.Field("dayText", &DailyRewardUI::dayText);
    t.Field("rewardText", &DailyRewardUI::rewardText);
    t.Field("days", &DailyRewardUI::days);
    t.Command("Take", &DailyRewardUI::Take);
}
