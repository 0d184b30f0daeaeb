/*
 * Loops a tap hint in which the hand shrinks and returns while a circle flashes late in the press.
 * Play hides the circle and starts a repeating coroutine on this component, and each repeat runs
 * PlayOnce. PlayOnce launches two separate tweens that stay in step only because both take their
 * timing from moveTime.
 */
#include "game/ui/Quillon/Tutorial_TapToPlay.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/util/CoroutineTemplate.h"

namespace Quillon::UI {

namespace {
CoroutineTemplate::Settings EasedPingPong(float delay) {
    return CoroutineTemplate::Settings(false, delay, true, false, 0, CoroutineTemplate::EaseInOutCurve());
}
}  // namespace

void Tutorial_TapToPlay::Play() {
    TutorialItem::Play();
    // Each flash returns to the colour it began with, so the circle has to be transparent before
    // the first one.
    CLAW_REQUIRE(circle).SetColor(engine::Color(1, 1, 1, 0));
    // The period covers a stroke down and a stroke back plus the rest: moveTime 0.5 and interval 1
    // give 2 seconds. A shorter period would start a tap from a half-shrunk hand.
    CoroutineTemplate::RepeatCoroutine(this, 2 * moveTime + interval, [this](int) { PlayOnce(); });
}

// Each tap starts from what the previous one left: the hand's scale and the
// circle's colour at this moment.
void Tutorial_TapToPlay::PlayOnce() {
    engine::RectTransform& h = CLAW_REQUIRE(hand);
    engine::Image& c = CLAW_REQUIRE(circle);
    CoroutineTemplate::ScaleTo(this, h.transform, engine::Vector3(0.9f, 0.9f, 0.9f), moveTime,
                               CoroutineTemplate::Axis::ALL, {}, EasedPingPong(0));
    // Delay and fade add up to moveTime, so the circle is fully visible just as the hand is
    // smallest. With moveTime 1 the fade begins at 0.65 and peaks at 1.
    CoroutineTemplate::ChangeAlpha(this, 0.35f * moveTime, &c, 1.0f, {}, EasedPingPong(0.65f * moveTime));
}

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::Tutorial_TapToPlay, "Tutorial_TapToPlay") {
    using Quillon::UI::Tutorial_TapToPlay;
    t.Field("hand", &Tutorial_TapToPlay::hand);
    t.Field("circle", &Tutorial_TapToPlay::circle);
    t.Field("moveTime", &Tutorial_TapToPlay::moveTime);
    t.Field("interval", &Tutorial_TapToPlay::interval);
    t.Command("Play", &Tutorial_TapToPlay::Play);
}
