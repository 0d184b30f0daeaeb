/*
 * Animates a hand that presses, slides and lets go, over and over. Play activates the object and
 * starts a repeat whose period matches the length of one pass, and PlayOnce builds that pass as a
 * chain of coroutines in which each step follows the last.
 */
#include "game/ui/Quillon/Tutorial_HoldToMove.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/util/CoroutineTemplate.h"

namespace Quillon::UI {

namespace {
// Shared by the three slides, so each one starts and ends gently.
CoroutineTemplate::Settings Eased() {
    return CoroutineTemplate::Settings(false, 0, false, false, 0, CoroutineTemplate::EaseInOutCurve());
}
}  // namespace

void Tutorial_HoldToMove::Play() {
    TutorialItem::Play();
    // The slides take half, one and a half moveTime, the press and release one pressTime each, and
    // interval is the rest between passes. With times of 1, 0.2 and 0.5 that is 2.9 seconds; a
    // step added to PlayOnce must be added here too.
    CoroutineTemplate::RepeatCoroutine(this, 2 * moveTime + 2 * pressTime + interval, [this](int) { PlayOnce(); });
}

// Press, slide to the left edge, across to the right, back to the centre, let go.
void Tutorial_HoldToMove::PlayOnce() {
    engine::RectTransform& h = CLAW_REQUIRE(hand);
    engine::Ref<engine::RectTransform> handRef(&h);
    // The slide changes the pivot, not the position. The reference is checked on each call because
    // the hand may vanish while the chain runs.
    auto pivotX = [handRef](float x) {
        if (auto* r = handRef.Get()) r->pivot.x = x;
    };
    const engine::Vector3 pressed(0.8f, 0.8f, 0.8f);
    // Each slide begins where the one before ended, 0.5 to 0 to 1 to 0.5, so the hand does not
    // jump between steps or passes.
    CoroutineTemplate::ScaleTo(this, true, h.transform, pressed, pressTime)
        ->Then(CoroutineTemplate::LerpCoroutine(this, false, moveTime / 2, 0.5f, 0.0f, pivotX, {}, Eased()))
        ->Then(CoroutineTemplate::LerpCoroutine(this, false, moveTime, 0.0f, 1.0f, pivotX, {}, Eased()))
        ->Then(CoroutineTemplate::LerpCoroutine(this, false, moveTime / 2, 1.0f, 0.5f, pivotX, {}, Eased()))
        ->Then(CoroutineTemplate::LerpCoroutine(
            this, false, pressTime, pressed, engine::Vector3(1, 1, 1),
            [t = engine::Ref<engine::Transform>(h.transform)](engine::Vector3 s) {
                if (auto* tr = t.Get()) tr->SetLocalScale(s);
            }));
}

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::Tutorial_HoldToMove, "Tutorial_HoldToMove") {
    using Quillon::UI::Tutorial_HoldToMove;
    t.Field("hand", &Tutorial_HoldToMove::hand);
    t.Field("moveTime", &Tutorial_HoldToMove::moveTime);
    t.Field("pressTime", &Tutorial_HoldToMove::pressTime);
    t.Field("interval", &Tutorial_HoldToMove::interval);
    t.Command("Play", &Tutorial_HoldToMove::Play);
}
