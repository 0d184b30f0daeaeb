/*
 * Checks the goal cards that a builder makes for a level: which cards appear, what their labels
 * and previews look like, and how catches count them down. A test picks a level row with
 * StartGame, MakeCards then builds the level and its cards, and Shown joins the cards into one
 * string to compare. Catches are sent by calling ToyCatched on the level controller directly, so
 * no claw has to move.
 */
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "engine/content/ContentSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Outline.h"
#include "game/level/ToyCardController.h"
#include "game/level/ToyCardsGeneratorController.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

class ToyCardsTest : public LevelPlayTest {
protected:
    // The level controller and the card builder, both started, and the cards too.
    void MakeCards(bool withLevel = true) {
        // Without a controller, a bare object still gives the builder a parent.
        if (withLevel) MakeLevel(false);
        else levelRoot = GameObject::Create("Level");
        GameObject* go = GameObject::Create("Cards", levelRoot->transform);
        // The template is assigned after AddComponent, which works because the builder makes its
        // cards only once the frames below run.
        go->AddComponent<ToyCardsGeneratorController>()->toyCardTemplate =
            Engine::Current().System<ContentSystem>().LoadTemplate("Cards/ToyCard");
        builder = go->transform;
        engine->RunFrames(2);
    }
    std::vector<ToyCardController*> Cards() {
        std::vector<ToyCardController*> r;
        // Children are listed in the order they were made, so the result can be held against the
        // order of the level's entries.
        for (Transform* c : builder->Children())
            if (auto* card = c->gameObject->GetComponent<ToyCardController>()) r.push_back(card);
        return r;
    }
    // "ToyA 3, ToyC 2": each card's toy and its label.
    std::string Shown() {
        std::string s;
        for (auto* c : Cards()) s += (s.empty() ? "" : ", ") + c->toyName + " " + c->countText->text;
        return s;
    }
    Transform* builder = nullptr;
};

TEST_F(ToyCardsTest, OneCardPerGoalEntryInRowOrderWithItsCount) {
    StartGame(1);  // ToyA 3 goal, ToyB 4, ToyC 2 goal
    MakeCards();
    EXPECT_EQ(Shown(), "ToyA 3, ToyC 2");
}

TEST_F(ToyCardsTest, ThePreviewIsEnlargedTurnedOutlinedAndHeldStill) {
    StartGame(1);
    MakeCards();
    ToyCardController* card = Cards().at(0);
    ASSERT_EQ(card->transform->ChildCount(), 2);  // its label and the preview
    Transform* preview = card->transform->Find("ToyA(Clone)");
    ASSERT_NE(preview, nullptr);
    EXPECT_NEAR(preview->LocalScale().x, 160.0f, 1e-3);  // the template's 2, times 80
    EXPECT_NEAR(glm::length(preview->LocalPosition()), 0.0f, 1e-5);
    EXPECT_NEAR(preview->LocalEulerAngles().y, 30.0f, 1e-3);
    EXPECT_TRUE(preview->gameObject->GetComponent<Outline>()->IsEnabled());
    EXPECT_TRUE(preview->gameObject->GetComponent<Rigidbody>()->IsKinematic());
    // Half a second in which gravity would pull the preview off its card if its body were not
    // kinematic.
    engine->RunSeconds(0.5);
    EXPECT_NEAR(glm::length(preview->LocalPosition()), 0.0f, 1e-4);
}

TEST_F(ToyCardsTest, OnlyTheExactCloneNameCountsItsCardDownPastZero) {
    StartGame(1);
    MakeCards();
    level->ToyCatched("ToyA(Clone)");
    EXPECT_EQ(Shown(), "ToyA 2, ToyC 2");
    // Near misses: no suffix, another case, a toy without a card, and a trailing space.
    for (const char* other : {"ToyA", "toya(Clone)", "ToyB(Clone)", "ToyA(Clone) "}) level->ToyCatched(other);
    EXPECT_EQ(Shown(), "ToyA 2, ToyC 2");
    // Three catches against a count of 2 end at -1, so the label does not stop at zero.
    for (int i = 0; i < 3; ++i) level->ToyCatched("ToyC(Clone)");
    EXPECT_EQ(Shown(), "ToyA 2, ToyC -1");
}

TEST_F(ToyCardsTest, TwoEntriesOfOneToyMakeTwoCardsThatBothCount) {
    StartGame(3);  // ToyA 1 goal, ToyA 2 goal, ToyC 1 "true"
    MakeCards();
    EXPECT_EQ(Shown(), "ToyA 1, ToyA 2");
    // Both cards match the one name, so a single catch takes 1 to 0 and 2 to 1.
    level->ToyCatched("ToyA(Clone)");
    EXPECT_EQ(Shown(), "ToyA 0, ToyA 1");
}

TEST_F(ToyCardsTest, ABadCountStopsTheBuilderAfterTheCardsBeforeIt) {
    StartGame(4);  // ToyA 2 goal, ToyA "x" goal, ToyC 1 goal
    MakeCards();
    // ToyC's entry is valid but comes after the bad one, so it gets no card either.
    EXPECT_EQ(Shown(), "ToyA 2");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "the count 'x' of goal toy 'ToyA' is not a whole number"));
}

TEST_F(ToyCardsTest, AToyWithoutTemplateGetsACardWithoutPreviewThatStillCounts) {
    StartGame(5);  // ToyA 1 goal, NoSuchToy 2 goal
    MakeCards();
    EXPECT_EQ(Shown(), "ToyA 1, NoSuchToy 2");
    EXPECT_EQ(Cards().at(1)->transform->ChildCount(), 1);  // the label only
    level->ToyCatched("NoSuchToy(Clone)");
    EXPECT_EQ(Shown(), "ToyA 1, NoSuchToy 1");
}

TEST_F(ToyCardsTest, NoGoalsOrNoTableMakeNoCards) {
    StartGame(2);
    MakeCards();
    EXPECT_TRUE(Cards().empty());
    // Checked before the second half, which is expected to log an error.
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    Restart();
    StartGame(0, false);
    MakeCards();
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "there is no level table"));
}

TEST_F(ToyCardsTest, WithoutALevelControllerACardShowsButDoesNotCount) {
    StartGame(1);
    MakeCards(false);
    EXPECT_EQ(Shown(), "ToyA 3, ToyC 2");
}

TEST_F(ToyCardsTest, ADestroyedCardHearsNoMoreCatches) {
    StartGame(1);
    MakeCards();
    // A Ref turns false once its object is gone, which a plain pointer could not show.
    Ref<ToyCardController> first = Cards().at(0);
    Object::Destroy(first->gameObject);
    engine->Frame();
    ASSERT_FALSE(first);
    level->ToyCatched("ToyA(Clone)");
    // Two cards were listening; the one left is ToyC's, so the catch must not reach the destroyed
    // card.
    EXPECT_EQ(level->OnToyCatched.Count(), 1u);
    for (auto& e : log->Entries()) if (e.level == LogLevel::Error) ADD_FAILURE() << e.message;
}

}  // namespace
