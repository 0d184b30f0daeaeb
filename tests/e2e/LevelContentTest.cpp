// The shipped pits and toys as a player meets them: every toy can be caught
// and delivered, and a toy dropped over the prize catcher is counted.
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/Rope.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawController.h"
#include "game/claw/RopeLengthController.h"
#include "game/claw/SelectionController.h"
#include "game/claw/SphereController.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"

using namespace engine;

namespace {

class LevelContentTest : public testing_support::EngineTest {
protected:
    // The main scene playing the given stored level (the pits take turns).
    void Play(int storedLevel) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
        SLS::Data().Game.Level.SetValue(storedLevel);
        Seconds(2.0f);  // start-up, the pit filled and settled
        level = LevelController::Instance.Get();
        ASSERT_NE(level, nullptr);
        claw = level->GetComponentInChildren<ClawController>();
        ASSERT_NE(claw, nullptr);
        level->OnToyCatched.Subscribe([this](const std::string& name) { caught.push_back(name); });
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine->Frame();
    }
    Vector3 Catcher() const { return claw->prizeCatcher->Position(); }

    LevelController* level = nullptr;
    ClawController* claw = nullptr;
    std::vector<std::string> caught;
};

TEST_F(LevelContentTest, AToyDroppedOverThePrizeCatcherFallsThroughAndIsCounted) {
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        caught.clear();
        Restart();
        Play(pit);
        auto toys = GameObject::FindGameObjectsWithTag("Toy");
        ASSERT_FALSE(toys.empty());
        GameObject* toy = toys.front();
        const std::string name = toy->name;
        const int before = level->toysAmount;
        // Where the claw opens at the end of a carry: over the catcher, below the hanging claw.
        auto* body = toy->GetComponent<Rigidbody>();
        body->SetPosition(Vector3(Catcher().x, 1.6f, Catcher().z));
        body->SetVelocity(Vector3(0));
        Seconds(3.0f);
        ASSERT_EQ(caught.size(), 1u);
        EXPECT_EQ(caught[0], name);
        EXPECT_EQ(level->toysAmount, before - 1);
    }
}

// Each of the table's toys, alone under the centred claw, is gripped, lifted,
// carried and delivered by one catch.
TEST_F(LevelContentTest, EveryToyCanBeCaughtWithOneWellAimedCatch) {
    const char* names[] = {"Duck", "Bear", "Bunny", "Frog", "Cat", "Penguin", "Octopus", "Dino"};
    for (const char* toyName : names) {
        SCOPED_TRACE(toyName);
        caught.clear();
        Restart();
        Play(0);
        for (GameObject* t : GameObject::FindGameObjectsWithTag("Toy")) Object::Destroy(t);
        for (SphereController* s : engine->FindObjectsOfType<SphereController>()) Object::Destroy(s->gameObject);
        Seconds(0.1f);
        TemplateRef tmpl = engine->System<ContentSystem>().LoadTemplate(std::string("All Toys/") + toyName);
        ASSERT_TRUE(tmpl);
        const Vector3 over = claw->transform->Position();
        GameObject* toy = Instantiate(tmpl, Vector3(over.x, 0.4f, over.z), math::Euler(0, 30, 0), level->transform);
        toy->tag = "Toy";
        toy->transform->SetLocalScale(toy->transform->LocalScale() * 0.5f);
        const std::string name = toy->name;  // the toy is gone once it has been caught
        Seconds(1.0f);
        claw->CatchToy();
        ASSERT_TRUE(claw->IsCatching());
        for (int i = 0; i < 20 * 60 && claw->IsCatching(); ++i) engine->Frame();
        EXPECT_FALSE(claw->IsCatching());
        Seconds(2.5f);
        EXPECT_EQ(caught, std::vector<std::string>{name});
    }
}

// The decorative rope keys and the selection ray work on their own objects,
// never on the claw's rope, and the selection hangs under the claw.
TEST_F(LevelContentTest, PropsAreWiredBesideTheClawNotIntoIt) {
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        Restart();
        Play(pit);
        auto* ropeKeys = level->GetComponentInChildren<RopeLengthController>();
        ASSERT_NE(ropeKeys, nullptr);
        EXPECT_NE(ropeKeys->rope.Get(), claw->rope.Get());
        auto* selection = level->GetComponentInChildren<SelectionController>();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->transform->Parent(), claw->transform);
        EXPECT_TRUE(claw->clawAnimator);
    }
}

// A player who learnt the first pit finds the catch button, and the chute, on
// the same side of every pit.
TEST_F(LevelContentTest, TheCatchButtonAndTheChuteStandOnTheSameSideInEveryPit) {
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        Restart();
        Play(pit);
        CatchToyButton* button = level->GetComponentInChildren<CatchToyButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_LT(button->transform->Position().x, 0.0f) << "the catch button on the left";
        EXPECT_GT(Catcher().x, 0.0f) << "the chute on the right";
    }
}

}  // namespace
