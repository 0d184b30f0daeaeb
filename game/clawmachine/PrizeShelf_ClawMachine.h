#pragma once
// Fills the cabinet with its prizes: small copies of the game's toys (from
// "All Toys/"), each with its worth in coins, and keeps a price tag over each
// one on the screen while it is in the machine.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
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
    // The screen-wide element the tags are drawn in; no tags without one.
    engine::Ref<engine::RectTransform> tagsRoot;
    float tagHeight = 0.2f;  // world units above the prize
    // A prize paid out is replaced by the same toy, dropped in over the next
    // spot after this many seconds, so the heap never runs dry.
    float refillDelay = 2.0f;
    float refillDrop = 0.5f;  // world units above the spot

    static std::string TagText(int value);

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Tagged {
        engine::Ref<Item_ClawMachine> prize;
        engine::Ref<engine::GameObject> tag;
        size_t toy = 0;
    };
    Tagged Place(size_t toy, engine::Vector3 at, float turn);
    engine::GameObject* MakeTag(int value);
    static engine::Routine Refill(PrizeShelf_ClawMachine* self, size_t toy);
    std::vector<Tagged> tagged;
    size_t nextSpot = 0;
};

}  // namespace clawmachine
