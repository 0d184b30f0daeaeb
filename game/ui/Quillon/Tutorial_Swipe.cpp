#include "game/ui/Quillon/Tutorial_Swipe.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/util/CoroutineTemplate.h"
#include "game/util/Extensions.h"

namespace Quillon::UI {

namespace {
CoroutineTemplate::Settings Eased() {
    return CoroutineTemplate::Settings(false, 0, false, false, 0, CoroutineTemplate::EaseInOutCurve());
}
}  // namespace

void Tutorial_Swipe::Play() {
    TutorialItem::Play();
    CoroutineTemplate::RepeatCoroutine(this, moveTime, [this](int) { PlayOnce(); });
}

void Tutorial_Swipe::Place(float pivotX, float alpha) {
    engine::Image& h = CLAW_REQUIRE(hand);
    if (auto* r = h.GetRectTransform()) r->pivot.x = pivotX;
    h.SetColor(Extensions::WithAlpha(h.GetColor(), alpha));
}

// The second half is started as a plain interpolation and then linked, so its
// first value (centre, fully visible) shows at once before the first half runs.
void Tutorial_Swipe::PlayOnce() {
    CLAW_REQUIRE(hand);
    auto head = CoroutineTemplate::LerpCoroutine(this, true, moveTime / 2, 1.0f, 0.0f,
                                                 [this](float v) { Place(v * 0.5f, v); }, {}, Eased());
    head->Then(CoroutineTemplate::LerpCoroutine(this, moveTime / 2, 0.0f, 1.0f,
                                                [this](float v) { Place(0.5f + v * 0.5f, 1.0f - v); }, {}, Eased()));
}

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::Tutorial_Swipe, "Tutorial_Swipe") {
    using Quillon::UI::Tutorial_Swipe;
    t.Field("hand", &Tutorial_Swipe::hand);
    t.Field("moveTime", &Tutorial_Swipe::moveTime);
    t.Command("Play", &Tutorial_Swipe::Play);
}
