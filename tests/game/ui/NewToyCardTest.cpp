/*
 * Checks the card that introduces a toy kind the player has not met before: which levels have one,
 * what it shows, and when it goes. Tests start the game at a level index, make the level, then
 * build a card by hand under the level's root, so MakeLevel has to come before MakeCard. The card
 * is then watched over frames or put away by a catch.
 */
#include <string>
#include <vector>

#include "../level/LevelPlayFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/ui/NewToyCard.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

// The fixture's table brings ToyA and ToyB in on the first level and ToyC on
// the second; the third holds only ToyB.
class NewToyCardTest : public LevelPlayTest {
protected:
    // The root stays inactive until every reference is set, so the card cannot start with its
    // fields half filled. Activating it and running one frame lets it decide whether to show.
    NewToyCard* MakeCard() {
        GameObject* root = GameObject::Create("NewToy", levelRoot->transform);
        root->SetActive(false);
        panel = GameObject::Create("Panel", root->transform);
        panel->SetActive(false);
        nameText = GameObject::Create("Name", panel->transform)->AddComponent<Text>();
        hintText = GameObject::Create("Hint", panel->transform)->AddComponent<Text>();
        holder = GameObject::Create("Holder", panel->transform);
        auto* card = root->AddComponent<NewToyCard>();
        card->panel = panel;
        card->nameText = nameText;
        card->hintText = hintText;
        card->previewHolder = holder->transform;
        card->showSeconds = 1.0f;
        root->SetActive(true);
        engine->Frame();  // started
        return card;
    }
    GameObject* panel = nullptr;
    Text* nameText = nullptr;
    Text* hintText = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(NewToyCardTest, OnlyKindsFirstMetOnTheLevelAreNewAndTheFirstLevelShowsNone) {
    StartGame(0);
    // ToyA and ToyB are both new here, yet the first level must report none.
    EXPECT_TRUE(NewToyCard::NewKinds(0).empty());
    EXPECT_EQ(NewToyCard::NewKinds(1), (std::vector<std::string>{"ToyC"}));
    EXPECT_TRUE(NewToyCard::NewKinds(2).empty());
    EXPECT_TRUE(NewToyCard::NewKinds(40).empty());  // beyond the table
}

TEST_F(NewToyCardTest, TheNewKindsCardShowsItTurningAndGoesAfterItsTime) {
    StartGame(1);
    MakeLevel();
    NewToyCard* card = MakeCard();
    ASSERT_TRUE(card->Showing());
    EXPECT_EQ(nameText->text, "ToyC");
    ASSERT_EQ(holder->transform->ChildCount(), 1);
    GameObject* preview = holder->transform->GetChild(0)->gameObject;
    // A picture: nothing of it collides with the pit or the goal cards' previews.
    const auto colliders = preview->GetComponentsInChildren<Collider>();
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(colliders.empty());
    for (Collider* c : colliders) EXPECT_FALSE(c->IsEnabled()) << c->gameObject->name;
    const Quaternion before = preview->transform->LocalRotation();
    engine->RunFrames(10);
    EXPECT_NE(preview->transform->LocalRotation(), before);
    // With the frame in MakeCard and the ten above this makes 71 frames, about 1.18 seconds at 60
    // a second, against a showSeconds of 1.
    engine->RunFrames(60);  // past its second
    EXPECT_FALSE(card->Showing());
    engine->Frame();
    EXPECT_EQ(holder->transform->ChildCount(), 0);  // the turning toy goes with it
}

TEST_F(NewToyCardTest, TheFirstCatchPutsTheCardAway) {
    StartGame(1);
    MakeLevel();
    NewToyCard* card = MakeCard();
    ASSERT_TRUE(card->Showing());
    level->CatchToy();
    EXPECT_FALSE(card->Showing());
}

TEST_F(NewToyCardTest, ALevelWithNoNewKindShowsNoCard) {
    StartGame(2);
    MakeLevel();
    EXPECT_FALSE(MakeCard()->Showing());
}

}  // namespace
