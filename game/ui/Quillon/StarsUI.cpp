/*
 * Draws a row of star slots, either all at once through SetCount or one after another through
 * FillIn, whose coroutine Fill swaps each sprite and pops its scale. FillIn stops the previous run
 * and resets the row first, so it can be called again at any moment.
 */
#include "game/ui/Quillon/StarsUI.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Quillon::UI {

void StarsUI::SetCount(int count) {
    // Compared as signed numbers, so a negative count shows no stars instead of all of them.
    for (size_t i = 0; i < stars.size(); ++i)
        CLAW_REQUIRE(stars[i]).sprite = static_cast<int>(i) < count ? starIcon : starBackgroundIcon;
}

void StarsUI::FillIn(int count, float interval) {
    StopAllCoroutines();
    SetCount(0);
    // A pop stopped midway leaves its star enlarged, so the sizes are put back.
    for (auto& star : stars)
        if (engine::Image* image = star.Get()) image->transform->SetLocalScale({1, 1, 1});
    // With the object inactive the result is shown straight away, without animation.
    if (gameObject->ActiveInHierarchy()) StartCoroutine(Fill(this, count, interval));
    else SetCount(count);
}

engine::Routine StarsUI::Fill(StarsUI* self, int count, float interval) {
    const int n = std::min(count, static_cast<int>(self->stars.size()));
    for (int i = 0; i < n; ++i) {
        // The wait begins after the previous pop has ended, so an interval of 0.3 starts the stars
        // about half a second apart.
        co_await engine::WaitForSeconds{interval};
        engine::Image* image = self->stars[static_cast<size_t>(i)].Get();
        if (!image) continue;
        image->sprite = self->starIcon;
        // The pop: up to 1.3 and back to 1 over a fifth of a second.
        for (float t = 0; t < 0.2f; t += engine::Time::DeltaTime()) {
            const float k = t / 0.2f;
            // Rises and falls in straight lines: k of 0.25 gives 1.15, 0.5 gives 1.3 and 0.75
            // gives 1.15 again.
            const float s = 1.0f + 0.3f * (k < 0.5f ? k * 2 : (1 - k) * 2);
            image->transform->SetLocalScale({s, s, 1});
            co_await engine::NextFrame{};
        }
        // The last frame of the loop usually stops short of 1, so the exact size is set here.
        image->transform->SetLocalScale({1, 1, 1});
    }
}

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::StarsUI, "StarsUI") {
    t.Field("stars", &Quillon::UI::StarsUI::stars);
    t.Field("starIcon", &Quillon::UI::StarsUI::starIcon);
    t.Field("starBackgroundIcon", &Quillon::UI::StarsUI::starBackgroundIcon);
    t.Command("SetCount", &Quillon::UI::StarsUI::SetCount);
}
