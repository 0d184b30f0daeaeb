/*
 * Pops up a short label and buzzes when the live level reports a missed catch. Update checks which
 * level is live and subscribes to its miss event when that changes; the event runs Show, which
 * sets the text and starts the clock `shownFor`. Update then advances the clock, and Draw works
 * out scale and alpha from it alone. A negative clock means the label is down.
 */
#include "game/ui/MissCue.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Text.h"
#include "game/level/LevelController.h"

CLAW_REGISTER_COMPONENT(MissCue) {
    t.Field("label", &MissCue::label);
    t.Field("missedText", &MissCue::missedText);
    t.Field("soCloseText", &MissCue::soCloseText);
    t.Field("showTime", &MissCue::showTime);
    t.Field("fadeTime", &MissCue::fadeTime);
    t.Field("popTime", &MissCue::popTime);
    t.Field("buzzMilliseconds", &MissCue::buzzMilliseconds);
}

void MissCue::Start() {
    CLAW_REQUIRE(label).gameObject->SetActive(false);
    FollowLevel();
}

void MissCue::FollowLevel() {
    LevelController* current = LevelController::Instance.Get();
    // Leaving here while the level is the same keeps it to one subscription per level, not one per
    // frame.
    if (current == level.Get()) return;
    level = current;
    // A new level starts with the label down.
    shownFor = -1.0f;
    if (engine::Text* text = label.Get()) text->gameObject->SetActive(false);
    if (current) current->OnCatchMissed.Subscribe(this, [this](CatchMiss how) { Show(how); });
}

void MissCue::Show(CatchMiss how) {
    engine::Text& text = CLAW_REQUIRE(label);
    text.text = how == CatchMiss::ToyDropped ? soCloseText : missedText;
    text.gameObject->SetActive(true);
    // A miss while the label is still up restarts it from the beginning. Drawing at once replaces
    // the scale and alpha the last showing ended with.
    shownFor = 0.0f;
    Draw();
    engine::Haptics::Pulse(buzzMilliseconds);
}

std::string MissCue::Showing() const {
    const engine::Text* text = label.Get();
    return shownFor >= 0.0f && text ? text->text : std::string();
}

void MissCue::Update() {
    FollowLevel();
    if (shownFor < 0.0f) return;
    shownFor += engine::Time::DeltaTime();
    if (shownFor >= showTime) {
        shownFor = -1.0f;
        CLAW_REQUIRE(label).gameObject->SetActive(false);
        return;
    }
    Draw();
}

// Grows from 60% with a slight overshoot, then holds, then fades out.
void MissCue::Draw() {
    engine::Text& text = CLAW_REQUIRE(label);
    // A pop time of zero gives full size at once. Halfway through, the scale is 0.8 * 1.12 =
    // 0.896; at the end it is 1.
    const float pop = popTime > 0.0f ? std::clamp(shownFor / popTime, 0.0f, 1.0f) : 1.0f;
    const float overshoot = 1.0f + 0.12f * std::sin(pop * 3.14159265f);
    const float scale = (0.6f + 0.4f * pop) * overshoot;
    text.transform->SetLocalScale({scale, scale, 1.0f});
    // With the default times the fade starts at 1.3 - 0.4 = 0.9 seconds, and at 1.1 the alpha is
    // 0.5.
    const float fadeFrom = showTime - fadeTime;
    const float alpha = fadeTime > 0.0f ? std::clamp((showTime - shownFor) / fadeTime, 0.0f, 1.0f) : 1.0f;
    engine::Color c = text.color;
    c.a = shownFor < fadeFrom ? 1.0f : alpha;
    text.color = c;
}
