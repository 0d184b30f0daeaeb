/*
 * Exercises a toy chute from the first touch of its trigger to the toy's removal. Most tests call
 * OnTriggerEnter and OnTriggerExit by hand and let engine time pass between them, which fixes the
 * timing exactly; the last two leave the trigger events to physics. Entering slides the gates
 * apart, while leaving starts the effects, reports the catch to the level, closes the gates and
 * schedules the toy's removal. Build has to run first, since it fills the pointers and the list of
 * caught names that the checks read.
 */
#include <string>
#include <vector>

#include "../level/LevelPlayFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/claw/CollectorController.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

class CollectorControllerTest : public LevelPlayTest {
protected:
    // A chute at the origin: a trigger box 1 deep, gates closed at x +-0.8,
    // two effects and one collider above it.
    void Build(bool withLevel = true) {
        StartGame(0);
        if (withLevel) MakeLevel();
        GameObject* go = GameObject::Create("Collector");
        auto* volume = go->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {2, 1, 2};
        right = GameObject::Create("RightGate", go->transform)->transform;
        left = GameObject::Create("LeftGate", go->transform)->transform;
        right->SetLocalPosition({0.8f, 0.5f, 0});
        left->SetLocalPosition({-0.8f, 0.5f, 0});
        for (int i = 0; i < 2; ++i) {
            auto* p = GameObject::Create("Effect", go->transform)->AddComponent<ParticleSystem>();
            // With playback on awake off and the system stopped, a playing effect later on can
            // only have been started by the collector.
            p->playOnAwake = false;
            p->Stop(true);
            effects.push_back(p);
        }
        above = GameObject::Create("Lid", go->transform)->AddComponent<BoxCollider>();
        above->transform->SetLocalPosition({0, 3, 0});
        collector = go->AddComponent<CollectorController>();
        collector->rightGate = right;
        collector->leftGate = left;
        // Tests time themselves against this: 0.6 s is enough for a full opening, 0.2 s leaves the
        // gates part of the way.
        collector->openDuration = 0.5f;
        collector->particles = {effects[0], effects[1]};
        collector->aboveColliders = {above};
        engine->Frame();
        // Without a level there is nothing to subscribe to, so caught stays empty.
        if (level) level->OnToyCatched.Subscribe([this](const std::string& n) { caught.push_back(n); });
    }
    // The toy stands at (5, 5, 5), far outside the 2 x 1 x 2 trigger, and has no Rigidbody to make
    // it fall. Physics therefore adds no enter or exit to the ones a test sends by hand.
    Collider* MakeToy(const std::string& name, const std::string& tag = "Toy") {
        GameObject* toy = GameObject::Create(name);
        toy->tag = tag;
        toy->transform->SetPosition({5, 5, 5});
        return toy->AddComponent<BoxCollider>();
    }

    CollectorController* collector = nullptr;
    Transform* right = nullptr;
    Transform* left = nullptr;
    std::vector<ParticleSystem*> effects;
    Collider* above = nullptr;
    std::vector<std::string> caught;
};

TEST_F(CollectorControllerTest, AToyPassingThroughOpensAndClosesTheGatesAndIsReportedAtOnce) {
    Build();
    Collider* toy = MakeToy("ToyA(Clone)");
    collector->OnTriggerEnter(toy);
    engine->RunSeconds(0.6);
    EXPECT_NEAR(right->LocalPosition().x, 2.5f, 1e-4);
    EXPECT_NEAR(left->LocalPosition().x, -2.5f, 1e-4);
    // Entering alone must not start the effects; they belong to the exit.
    EXPECT_FALSE(effects[0]->IsPlaying());
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, when
    // the raw pointer would dangle.
    Ref<GameObject> toyObject = toy->gameObject;
    collector->OnTriggerExit(toy);
    EXPECT_TRUE(effects[0]->IsPlaying());
    EXPECT_TRUE(effects[1]->IsPlaying());
    EXPECT_EQ(caught, std::vector<std::string>{"ToyA(Clone)"});
    // No toy was counted in beforehand, so one catch takes the amount from 0 to -1, and that
    // already ends the level as won.
    EXPECT_EQ(level->toysAmount, -1);
    EXPECT_EQ(ends, std::vector<bool>{true});
    engine->RunSeconds(1.9);
    EXPECT_TRUE(toyObject);  // removed two seconds after it passed
    EXPECT_NEAR(right->LocalPosition().x, 0.8f, 1e-4);
    EXPECT_NEAR(left->LocalPosition().x, -0.8f, 1e-4);
    engine->RunSeconds(0.2);
    EXPECT_FALSE(toyObject);
}

TEST_F(CollectorControllerTest, AQuickPassTurnsTheGatesBackFromWhereTheyWere) {
    Build();
    Collider* toy = MakeToy("ToyA(Clone)");
    collector->OnTriggerEnter(toy);
    engine->RunSeconds(0.2);
    // After 0.2 s of a 0.5 s opening the gate is somewhere between 0.8 and 2.5. The two asserts
    // below make sure of that, or the turn-back would prove nothing.
    const float halfway = right->LocalPosition().x;
    ASSERT_GT(halfway, 0.8f);
    ASSERT_LT(halfway, 2.5f);
    collector->OnTriggerExit(toy);
    engine->Frame();
    EXPECT_LE(right->LocalPosition().x, halfway + 1e-4f);  // no jump to the open end first
    EXPECT_GT(right->LocalPosition().x, 0.8f);
    engine->RunSeconds(0.6);
    EXPECT_NEAR(right->LocalPosition().x, 0.8f, 1e-4);
}

TEST_F(CollectorControllerTest, TwoToysInTurnAreTwoCatchesAndTheGatesReopenForTheSecond) {
    Build();
    // Two toys counted in keep the level running after the first catch (2 to 1); the second brings
    // it to 0 and ends it, hence a single entry in ends.
    level->ToyCount(true);
    level->ToyCount(true);
    Collider* a = MakeToy("ToyA(Clone)");
    Collider* b = MakeToy("ToyB(Clone)");
    collector->OnTriggerEnter(a);
    engine->RunSeconds(0.6);
    collector->OnTriggerExit(a);
    engine->RunSeconds(0.2);  // closing
    const float closing = right->LocalPosition().x;
    ASSERT_LT(closing, 2.5f);
    collector->OnTriggerEnter(b);
    engine->RunSeconds(0.6);
    EXPECT_NEAR(right->LocalPosition().x, 2.5f, 1e-4);
    collector->OnTriggerExit(b);
    EXPECT_EQ(caught, (std::vector<std::string>{"ToyA(Clone)", "ToyB(Clone)"}));
    EXPECT_EQ(toysText->text, "Toys: 0");
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(CollectorControllerTest, OtherTagsCauseNothing) {
    Build();
    Collider* ball = MakeToy("Ball", "Sphere");
    collector->OnTriggerEnter(ball);
    engine->RunSeconds(0.3);
    collector->OnTriggerExit(ball);
    // Longer than the two-second removal delay, so a ball wrongly scheduled for removal would be
    // gone by the check below.
    engine->RunSeconds(2.5);
    EXPECT_NEAR(right->LocalPosition().x, 0.8f, 1e-6);
    EXPECT_FALSE(effects[0]->IsPlaying());
    EXPECT_TRUE(caught.empty());
    EXPECT_TRUE(ball->IsAlive());
}

TEST_F(CollectorControllerTest, TheCollidersAboveGoAfterThreeSeconds) {
    Build();
    Ref<Collider> lid = above;
    // 2.9 s and then 0.2 s bracket the three-second mark, which catches a removal that comes too
    // early as well as one too late.
    engine->RunSeconds(2.9);
    EXPECT_TRUE(lid);
    engine->RunSeconds(0.2);
    EXPECT_FALSE(lid);
}

TEST_F(CollectorControllerTest, AToyArrivingAfterTheLevelEndedChangesNoCount) {
    Build();
    // One toy is still outstanding when the level ends as lost, so a late catch would show as 0
    // here and as a second entry in ends.
    level->ToyCount(true);
    game->LevelEnd(false);
    Collider* late = MakeToy("ToyA(Clone)");
    Ref<GameObject> lateObject = late->gameObject;
    collector->OnTriggerEnter(late);
    collector->OnTriggerExit(late);
    EXPECT_EQ(level->toysAmount, 1);
    EXPECT_TRUE(caught.empty());
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_TRUE(effects[0]->IsPlaying());  // the chute itself still works
    engine->RunSeconds(2.1);
    EXPECT_FALSE(lateObject);
}

TEST_F(CollectorControllerTest, WithoutALevelControllerTheChuteStillWorksAndReportsNothing) {
    Build(false);
    Collider* toy = MakeToy("ToyA(Clone)");
    Ref<GameObject> toyObject = toy->gameObject;
    collector->OnTriggerEnter(toy);
    collector->OnTriggerExit(toy);
    EXPECT_TRUE(effects[0]->IsPlaying());
    engine->RunSeconds(2.1);
    EXPECT_FALSE(toyObject);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(CollectorControllerTest, AFallingToyBodyIsCountedOnceAsItLeavesTheChute) {
    Build();
    level->ToyCount(true);
    // With two counted in, a single pass leaves 1; a toy reported twice would leave 0.
    level->ToyCount(true);
    GameObject* toy = GameObject::Create("ToyA(Clone)");
    toy->tag = "Toy";
    toy->transform->SetPosition({0, 2, 0});
    toy->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    toy->AddComponent<Rigidbody>()->mass = 0.5f;
    // The trigger's top is at y 0.5 and the toy starts at y 2, so after 0.3 s it is still falling
    // towards the chute.
    engine->RunSeconds(0.3);
    EXPECT_TRUE(caught.empty());
    engine->RunSeconds(1.5);
    EXPECT_EQ(caught, std::vector<std::string>{"ToyA(Clone)"});
    EXPECT_EQ(level->toysAmount, 1);
}

}  // namespace

TEST_F(CollectorControllerTest, ALevelTornDownWithAToyInsideItsChuteCountsNothing) {
    // Replaying a level removes the old one while the new level's controller
    // already holds Instance: a toy that was resting in the old chute must not
    // count for the new level (it would win it before its first catch).
    Build();
    // As a child at the chute's origin the toy sits inside the trigger and is destroyed along with
    // the collector.
    GameObject* toy = GameObject::Create("ToyA(Clone)", collector->transform);
    toy->tag = "Toy";
    toy->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    // Gives physics a few steps to notice the overlap, so that the teardown really happens with a
    // toy inside.
    engine->RunFrames(3);
    ASSERT_TRUE(caught.empty());
    // The level is a separate object and stays alive, so a catch reported during the teardown
    // would reach it and show up as -1 and a won level.
    Object::Destroy(collector->gameObject);
    engine->RunFrames(2);
    EXPECT_TRUE(caught.empty());
    EXPECT_EQ(level->toysAmount, 0);
    EXPECT_TRUE(ends.empty());
}

