/*
 * Lays out the prizes and keeps the heap and its price tag current. Awake tries to put a prize at
 * each spot, FixedUpdate trades a paid one for a Refill coroutine, and LateUpdate moves the tag to
 * the prize TaggedPrize picks. They share the list `tagged`: a prize that is not in it is neither
 * priced nor replaced.
 */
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

std::string PrizeShelf_ClawMachine::TagText(int value) { return std::to_string(value); }

void PrizeShelf_ClawMachine::Awake() {
    // Also keeps `i % toys.size()` below from dividing by zero.
    if (toys.empty()) return;
    if (values.size() != toys.size())
        engine::Log::Error("PrizeShelf_ClawMachine on '" + gameObject->GetName() + "': " + std::to_string(toys.size()) +
                               " toys but " + std::to_string(values.size()) + " values; a toy without one is worth 1",
                           this);
    // Turned a little each, so the heap does not look stamped out.
    for (size_t i = 0; i < spots.size(); ++i) {
        // With 3 toys, spot 4 gets toy 1, turned 268 degrees; at spot 6 the turn wraps round to
        // 42.
        Tagged t = Place(i % toys.size(), spots[i], static_cast<float>((i * 67) % 360));
        if (t.prize) tagged.push_back(t);
    }
}

// `k` must be a valid index into `toys`; `values` may be shorter.
PrizeShelf_ClawMachine::Tagged PrizeShelf_ClawMachine::Place(size_t k, engine::Vector3 at, float turn) {
    auto& content = engine::Engine::Current().System<engine::ContentSystem>();
    engine::TemplateRef toy = content.LoadTemplate("All Toys/" + toys[k], nullptr);
    if (!toy) {
        engine::Log::Error("PrizeShelf_ClawMachine on '" + gameObject->GetName() + "': no toy \"" + toys[k] +
                               "\" in All Toys",
                           this);
        // The null prize tells the callers to record nothing, so a refill whose toy does not load
        // is not tried again.
        return {};
    }
    engine::GameObject* prize = engine::Instantiate(toy, at, engine::math::Euler(0, turn, 0), transform);
    prize->transform->SetLocalScale({scale, scale, scale});
    auto* item = prize->AddComponent<Item_ClawMachine>();
    item->value = k < values.size() ? values[k] : 1;
    return {item, k};
}

// `toy` is held by value because FixedUpdate erases the entry it came from right after starting
// this.
engine::Routine PrizeShelf_ClawMachine::Refill(PrizeShelf_ClawMachine* self, size_t toy) {
    co_await engine::WaitForFixedSeconds{self->refillDelay};  // a body joins the heap in a physics tick
    if (self->spots.empty()) co_return;
    // Spots are taken in turn, wherever the paid prize lay: with 5 spots, the sixth refill goes
    // over spot 0.
    const size_t spot = self->nextSpot++ % self->spots.size();
    Tagged t = self->Place(toy, self->spots[spot] + engine::Vector3(0, self->refillDrop, 0), static_cast<float>((spot * 67) % 360));
    if (t.prize) self->tagged.push_back(t);
}

// A prize gone (paid out) takes its tag along and is replaced. Looked at in
// the physics ticks, where prizes are paid, the new one comes the same tick
// after at any frame rate.
void PrizeShelf_ClawMachine::FixedUpdate() {
    for (size_t i = 0; i < tagged.size(); ++i) {
        Tagged& t = tagged[i];
        Item_ClawMachine* prize = t.prize.Get();
        if (prize && !prize->gameObject->IsDestroyPending()) continue;
        // Must come before the erase, after which `t` no longer refers to this entry.
        StartCoroutine(Refill(this, t.toy));
        // The erase moves the next entry to index i, so i steps back for the loop's ++i to visit
        // it. At i = 0 the unsigned index wraps to its maximum and ++i brings it back to 0.
        tagged.erase(tagged.begin() + static_cast<long>(i--));
    }
}

Item_ClawMachine* PrizeShelf_ClawMachine::TaggedPrize() const {
    const engine::Transform* from = claw.Get();
    if (!from) return nullptr;
    const engine::Vector3 at = from->Position();
    Item_ClawMachine* best = nullptr;
    float bestDistance = 0;
    for (const Tagged& t : tagged) {
        Item_ClawMachine* prize = t.prize.Get();
        // A prize on its way out, or an inactive one, must not hold the tag.
        if (!prize || prize->gameObject->IsDestroyPending() || !prize->gameObject->ActiveInHierarchy()) continue;
        const engine::Vector3 p = prize->transform->Position();
        // Height is left out: a claw at (0, 2, 0) and a prize at (3, 0, 4) are 5 apart.
        const float d = glm::length(engine::Vector2(p.x - at.x, p.z - at.z));
        if (!best || d < bestDistance) best = prize, bestDistance = d;
    }
    return best;
}

// The tag follows the prize nearest the claw on the screen.
void PrizeShelf_ClawMachine::LateUpdate() {
    engine::RectTransform* tag = priceTag.Get();
    if (!tag) return;
    engine::RectTransform* root = tagsRoot.Get();
    engine::Camera* camera = engine::Camera::Main();
    Item_ClawMachine* prize = TaggedPrize();
    // The negative depth stands for nothing to show, so a missing prize, root or camera takes the
    // same hiding branch as a point behind the camera.
    engine::Vector3 screen{0, 0, -1};
    if (prize && root && camera)
        screen = camera->WorldToScreenPoint(prize->transform->Position() + engine::Vector3(0, tagHeight, 0));
    if (screen.z <= 0) {
        tag->gameObject->SetActive(false);
        return;
    }
    tag->anchoredPosition = root->ScreenToLocal({screen.x, screen.y});
    if (engine::Text* text = priceTagText.Get()) text->text = TagText(prize->value);
    tag->gameObject->SetActive(true);
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::PrizeShelf_ClawMachine, "PrizeShelf_ClawMachine") {
    t.Field("toys", &PrizeShelf_ClawMachine::toys);
    t.Field("values", &PrizeShelf_ClawMachine::values);
    t.Field("spots", &PrizeShelf_ClawMachine::spots);
    t.Field("scale", &PrizeShelf_ClawMachine::scale);
    t.Field("tagsRoot", &PrizeShelf_ClawMachine::tagsRoot);
    t.Field("priceTag", &PrizeShelf_ClawMachine::priceTag);
    t.Field("priceTagText", &PrizeShelf_ClawMachine::priceTagText);
    t.Field("claw", &PrizeShelf_ClawMachine::claw);
    t.Field("tagHeight", &PrizeShelf_ClawMachine::tagHeight);
    t.Field("refillDelay", &PrizeShelf_ClawMachine::refillDelay);
    t.Field("refillDrop", &PrizeShelf_ClawMachine::refillDrop);
}

}  // namespace clawmachine
