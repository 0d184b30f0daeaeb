#pragma once
// Fills the cabinet with its prizes: small copies of the game's toys (from
// "All Toys/"), each with its worth in coins, and keeps the one price tag over
// the prize nearest the claw, so the player reads what the claw is aiming at.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace clawmachine {

class Item_ClawMachine;

class PrizeShelf_ClawMachine : public engine::Component {
public:
    // Toy names and their worth, by index; the toys are placed at the spots
    // in turn (a spot past the end of the toys starts the list again).
    std::vector<std::string> toys;
    std::vector<int> values;
    std::vector<engine::Vector3> spots;
    float scale = 0.38f;
    // The price tag, its worth label and the element it is placed in; no tag
    // without them. The claw is the holder the nearest prize is measured from.
    engine::Ref<engine::RectTransform> tagsRoot;
    engine::Ref<engine::RectTransform> priceTag;
    engine::Ref<engine::Text> priceTagText;
    engine::Ref<engine::Transform> claw;
    float tagHeight = 0.2f;  // world units above the prize
    // A prize paid out is replaced by the same toy, dropped in over the next
    // spot after this many seconds, so the heap never runs dry.
    float refillDelay = 2.0f;
    float refillDrop = 0.5f;  // world units above the spot

    static std::string TagText(int value);
    // The prize the tag is over: the one nearest the claw across the floor.
    Item_ClawMachine* TaggedPrize() const;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Tagged {
        engine::Ref<Item_ClawMachine> prize;
        size_t toy = 0;
    };
    Tagged Place(size_t toy, engine::Vector3 at, float turn);
    static engine::Routine Refill(PrizeShelf_ClawMachine* self, size_t toy);
    std::vector<Tagged> tagged;
    size_t nextSpot = 0;
};

}  // namespace clawmachine
