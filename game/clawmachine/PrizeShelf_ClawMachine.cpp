#include "game/clawmachine/PrizeShelf_ClawMachine.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/Item_ClawMachine.h"

namespace clawmachine {

std::string PrizeShelf_ClawMachine::TagText(int value) { return std::to_string(value) + "\u00A2"; }

void PrizeShelf_ClawMachine::Awake() {
    if (toys.empty()) return;
    if (values.size() != toys.size())
        engine::Log::Error("PrizeShelf_ClawMachine on '" + gameObject->GetName() + "': " + std::to_string(toys.size()) +
                               " toys but " + std::to_string(values.size()) + " values; a toy without one is worth 1",
                           this);
    // Turned a little each, so the heap does not look stamped out.
    for (size_t i = 0; i < spots.size(); ++i) {
        Tagged t = Place(i % toys.size(), spots[i], static_cast<float>((i * 67) % 360));
        if (t.prize) tagged.push_back(t);
    }
}

PrizeShelf_ClawMachine::Tagged PrizeShelf_ClawMachine::Place(size_t k, engine::Vector3 at, float turn) {
    auto& content = engine::Engine::Current().System<engine::ContentSystem>();
    engine::TemplateRef toy = content.LoadTemplate("All Toys/" + toys[k], nullptr);
    if (!toy) {
        engine::Log::Error("PrizeShelf_ClawMachine on '" + gameObject->GetName() + "': no toy \"" + toys[k] +
                               "\" in All Toys",
                           this);
        return {};
    }
    engine::GameObject* prize = engine::Instantiate(toy, at, engine::math::Euler(0, turn, 0), transform);
    prize->transform->SetLocalScale({scale, scale, scale});
    auto* item = prize->AddComponent<Item_ClawMachine>();
    item->value = k < values.size() ? values[k] : 1;
    return {item, MakeTag(item->value), k};
}

engine::Routine PrizeShelf_ClawMachine::Refill(PrizeShelf_ClawMachine* self, size_t toy) {
    co_await engine::WaitForFixedSeconds{self->refillDelay};  // a body joins the heap in a physics tick
    if (self->spots.empty()) co_return;
    const size_t spot = self->nextSpot++ % self->spots.size();
    Tagged t = self->Place(toy, self->spots[spot] + engine::Vector3(0, self->refillDrop, 0), static_cast<float>((spot * 67) % 360));
    if (t.prize) self->tagged.push_back(t);
}

engine::GameObject* PrizeShelf_ClawMachine::MakeTag(int value) {
    engine::RectTransform* root = tagsRoot.Get();
    if (!root) return nullptr;
    engine::GameObject* tag = engine::GameObject::Create("Tag", root->transform);
    auto* rect = tag->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {44, 24};
    auto* back = tag->AddComponent<engine::Image>();
    back->color = engine::Color(1.0f, 0.886f, 0.478f, 0.92f);
    back->cornerRadius = 12;
    back->raycastTarget = false;
    engine::GameObject* label = engine::GameObject::Create("Worth", tag->transform);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {0, 0};
    auto* text = label->AddComponent<engine::Text>();
    text->text = TagText(value);
    text->font = "DejaVuSans-Bold";
    text->fontSize = 17;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color(0.35f, 0.1f, 0.2f, 1);
    text->raycastTarget = false;
    tag->SetActive(false);  // placed on the first late tick
    return tag;
}

// A prize gone (paid out) takes its tag along and is replaced. Looked at in
// the physics ticks, where prizes are paid, the new one comes the same tick
// after at any frame rate.
void PrizeShelf_ClawMachine::FixedUpdate() {
    for (size_t i = 0; i < tagged.size(); ++i) {
        Tagged& t = tagged[i];
        Item_ClawMachine* prize = t.prize.Get();
        if (prize && !prize->gameObject->IsDestroyPending()) continue;
        if (engine::GameObject* tag = t.tag.Get()) engine::Object::Destroy(tag);
        StartCoroutine(Refill(this, t.toy));
        tagged.erase(tagged.begin() + static_cast<long>(i--));
    }
}

// Tags follow their prizes on the screen.
void PrizeShelf_ClawMachine::LateUpdate() {
    engine::RectTransform* root = tagsRoot.Get();
    engine::Camera* camera = engine::Camera::Main();
    for (Tagged& t : tagged) {
        Item_ClawMachine* prize = t.prize.Get();
        engine::GameObject* tag = t.tag.Get();
        if (!prize || prize->gameObject->IsDestroyPending()) {
            if (tag) tag->SetActive(false);
            continue;
        }
        if (!tag || !root || !camera) continue;
        const engine::Vector3 at = prize->transform->Position() + engine::Vector3(0, tagHeight, 0);
        const engine::Vector3 screen = camera->WorldToScreenPoint(at);
        if (screen.z <= 0) {
            tag->SetActive(false);
            continue;
        }
        tag->GetComponent<engine::RectTransform>()->anchoredPosition = root->ScreenToLocal({screen.x, screen.y});
        tag->SetActive(true);
    }
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::PrizeShelf_ClawMachine, "PrizeShelf_ClawMachine") {
    t.Field("toys", &PrizeShelf_ClawMachine::toys);
    t.Field("values", &PrizeShelf_ClawMachine::values);
    t.Field("spots", &PrizeShelf_ClawMachine::spots);
    t.Field("scale", &PrizeShelf_ClawMachine::scale);
    t.Field("tagsRoot", &PrizeShelf_ClawMachine::tagsRoot);
    t.Field("tagHeight", &PrizeShelf_ClawMachine::tagHeight);
    t.Field("refillDelay", &PrizeShelf_ClawMachine::refillDelay);
    t.Field("refillDrop", &PrizeShelf_ClawMachine::refillDrop);
}

}  // namespace clawmachine
