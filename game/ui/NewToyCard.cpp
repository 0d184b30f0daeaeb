/*
 * Introduces the toy kinds that first appear in the level being played, one timed card after
 * another, each with a turning model. Start queues the kinds and shows the first card; Update
 * turns the model and calls ShowNext when the time is up. A caught toy skips the rest of the queue
 * and hides the card. ShowNext and Hide share the preview reference, so the old model is removed
 * before a new one is made.
 */
#include "game/ui/NewToyCard.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/claw/ToyController.h"
#include "game/core/GameC.h"
#include "game/level/LevelController.h"
#include "game/level/LevelPits.h"
#include "game/level/ToyResources.h"

std::vector<std::string> NewToyCard::NewKinds(int level) {
    std::vector<std::string> kinds;
    // Level 0 has nothing before it to be new against, so it gets no cards.
    if (level <= 0) return kinds;
    // A kind whose first level is 4 gets its card in level 4 and not again in level 5.
    for (const std::string& kind : LevelPits::ToyKinds(level))
        if (LevelPits::FirstLevelOf(kind) == level) kinds.push_back(kind);
    return kinds;
}

bool NewToyCard::Showing() const {
    const engine::GameObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void NewToyCard::Start() {
    queue = NewKinds(GameC::PlayingLevel());
    next = 0;
    if (LevelController* level = LevelController::Instance.Get()) {
        // The level is remembered so that OnDestroy unsubscribes from the one the token came from,
        // even if another level is live by then.
        subscribedTo = level;
        catchToken = level->OnCatchToy.Subscribe(this, [this] {
            next = queue.size();  // the player is playing: no more cards this level
            Hide();
        });
    }
    ShowNext();
}

void NewToyCard::OnDestroy() {
    if (LevelController* level = subscribedTo.Get()) level->OnCatchToy.Unsubscribe(catchToken);
}

void NewToyCard::ShowNext() {
    Hide();
    // At the end of the queue the Hide above has already put the panel away, and Update does
    // nothing while it is down.
    if (next >= queue.size()) return;
    const std::string kind = queue[next++];
    engine::TemplateRef toy = ToyResources::LoadToy(kind, this, "NewToyCard");
    if (!toy) return;
    CLAW_REQUIRE(panel).SetActive(true);
    shownFor = 0;
    CLAW_REQUIRE(nameText).text = kind;
    engine::Transform* holder = previewHolder.Get();
    engine::GameObject* shown = engine::Instantiate(toy, holder ? holder : transform);
    std::string hint;
    if (shown) {
        engine::Transform* t = shown->transform;
        // The toy's own scale is multiplied, not replaced, so kinds keep their relative sizes.
        t->SetLocalScale(t->LocalScale() * previewScale);
        t->SetLocalPosition(engine::Vector3(0, 0, 0));
        turned = 200;
        t->SetLocalEulerAngles(engine::Vector3(0, turned, 0));
        // On the card it is a picture: it neither falls nor touches anything,
        // the goal cards' previews beside it included.
        if (auto* body = shown->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
        for (engine::Collider* c : shown->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
        // A toy without this component leaves the hint empty, which clears the text of the card
        // before.
        if (auto* marker = shown->GetComponent<ToyController>()) hint = marker->hint;
        preview = shown;
    }
    if (engine::Text* h = hintText.Get()) h->text = hint;
}

void NewToyCard::Hide() {
    if (engine::GameObject* p = preview.Get()) {
        // Switched off first, so the model is out of sight at once, whenever Destroy takes effect.
        p->SetActive(false);
        engine::Object::Destroy(p);
    }
    preview = nullptr;
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void NewToyCard::Update() {
    if (!Showing()) return;
    const float dt = engine::Time::DeltaTime();
    shownFor += dt;
    if (engine::GameObject* p = preview.Get()) {
        turned += turnSpeed * dt;
        p->transform->SetLocalEulerAngles(engine::Vector3(0, turned, 0));
    }
    if (shownFor >= showSeconds) ShowNext();
}

CLAW_REGISTER_COMPONENT(NewToyCard) {
    t.Field("panel", &NewToyCard::panel);
    t.Field("nameText", &NewToyCard::nameText);
    t.Field("hintText", &NewToyCard::hintText);
    t.Field("previewHolder", &NewToyCard::previewHolder);
    t.Field("showSeconds", &NewToyCard::showSeconds);
    t.Field("previewScale", &NewToyCard::previewScale);
    t.Field("turnSpeed", &NewToyCard::turnSpeed);
}
