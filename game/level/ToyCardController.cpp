/*
 * Shows one toy's remaining count and keeps it in step with the level's catch events. Start builds
 * the preview, draws the count and subscribes to LevelController; from then on ToyCatched passes
 * matching names to CountStatus, which changes the number and redraws through ShowCount. The
 * card's fields must be filled before Start runs, since the preview and the first count come from
 * them.
 */
#include "game/level/ToyCardController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Outline.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelController.h"

void ToyCardController::Start() {
    ShowPreview();
    // Read before the first ShowCount, which may already paint the badge in doneColor; the
    // original colour would then be lost.
    if (engine::Image* b = badge.Get()) countColor = b->GetColor();
    ShowCount();
    if (LevelController* level = LevelController::Instance.Get()) {
        subscribedTo = level;
        toyCatchedToken = level->OnToyCatched.Subscribe(this, [this](const std::string& n) { ToyCatched(n); });
    }
}

void ToyCardController::ShowPreview() {
    if (!previewObject) return;
    engine::GameObject* preview = engine::Instantiate(previewObject, transform);
    if (!preview) return;
    engine::Transform* t = preview->transform;
    t->SetLocalScale(t->LocalScale() * previewScale);
    t->SetLocalPosition(engine::Vector3(0, 0, 0));
    t->SetLocalEulerAngles(engine::Vector3(0, angle, 0));
    if (auto* outline = preview->GetComponent<engine::Outline>()) outline->SetEnabled(true);
    // The preview sits on the card; it must not fall out of it.
    if (auto* body = preview->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
}

void ToyCardController::OnDestroy() {
    // Uses the level subscribed to in Start, not the current Instance, which may be another one by
    // now.
    if (LevelController* level = subscribedTo.Get()) level->OnToyCatched.Unsubscribe(toyCatchedToken);
}

void ToyCardController::ToyCatched(std::string name) {
    // ToysGenerator::PlaceOne names its toys this way: a card for "Bear" counts "Bear(Clone)".
    if (name == toyName + "(Clone)") CountStatus(false);
}

void ToyCardController::CountStatus(bool status) {
    toysCount += status ? 1 : -1;
    ShowCount();
}

void ToyCardController::ShowCount() {
    engine::Text& text = CLAW_REQUIRE(countText);
    text.text = std::to_string(toysCount);
    // Done: a tick where there is one (the count stays behind it for the state, hidden).
    engine::GameObject* tick = doneTick.Get();
    // Without a tick the card is never done and goes on showing the number, even at 0. With one,
    // going from 1 to 0 hides the text and recolours the badge, and CountStatus(true) brings both
    // back.
    const bool done = toysCount <= 0 && tick;
    text.gameObject->SetActive(!done);
    if (tick) tick->SetActive(done);
    if (engine::Image* b = badge.Get()) b->SetColor(done ? doneColor : countColor);
}

CLAW_REGISTER_COMPONENT(ToyCardController) {
    t.Field("countText", &ToyCardController::countText);
    t.Field("badge", &ToyCardController::badge);
    t.Field("doneTick", &ToyCardController::doneTick);
    t.Field("doneColor", &ToyCardController::doneColor);
    t.Field("angle", &ToyCardController::angle);
    t.Command("CountStatus", &ToyCardController::CountStatus);
}
