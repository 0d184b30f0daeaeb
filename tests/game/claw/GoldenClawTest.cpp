// The golden claw's grip against a plain one in a fixed pit: a toy with a
// body of its own lying on the floor under the claw, which no finger holds.
// A plain catch closes on it, rises without it and carries nothing; a golden
// catch lifts it, carries it to the catcher and lets it fall there.
#include <gtest/gtest.h>

#include "CraneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "game/core/GoldenClaw.h"
#include "game/core/SLS.h"

using namespace engine;
using testing_support::CraneTest;

namespace {

class GoldenClawTest : public CraneTest {
protected:
    void Build() {
        StartGame(0);
        MakeLevel();
        MakeCrane();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform->SetPosition({0, 2.7f, 2});
        floor->AddComponent<BoxCollider>()->size = {6, 0.2f, 6};
        toy = GameObject::Create("Duck(Clone)");
        toy->tag = "Toy";
        toy->transform->SetPosition({0, 3.0f, 2});
        toy->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        toy->AddComponent<Rigidbody>();
        finger = GameObject::Create("Finger", head->transform);
        paint = finger->AddComponent<MeshRenderer>();
        paint->material.baseColor = Color(0.3f, 0.3f, 0.3f, 1);
        engine->RunSeconds(1.0);  // the toy settles on the floor
    }
    // Runs the catch to its release; the toy's height when the claw opened.
    float Catch() {
        claw->CatchToy();
        float heldAt = 0;
        while (!claw->canMove && Time::GameTime() < 40) {
            if (claw->IsCatching()) heldAt = toy->transform->Position().y;
            engine->Frame(0.02);
        }
        return heldAt;
    }
    GameObject* toy = nullptr;
    GameObject* finger = nullptr;
    MeshRenderer* paint = nullptr;
};

TEST_F(GoldenClawTest, APlainGripLetsTheToyStayOnTheFloor) {
    Build();
    const Vector3 start = toy->transform->Position();
    const Vector3 holderAt = holder->transform->Position();
    std::vector<CatchMiss> misses;
    level->OnCatchMissed.Subscribe([&](CatchMiss m) { misses.push_back(m); });
    Catch();
    EXPECT_EQ(misses, std::vector<CatchMiss>{CatchMiss::NothingLifted});
    EXPECT_NEAR(toy->transform->Position().y, start.y, 0.05f);
    EXPECT_NEAR(toy->transform->Position().z, start.z, 0.05f);
    // Nothing lifted: the claw opened where it rose, never carried.
    EXPECT_NEAR(holder->transform->Position().z, holderAt.z, 1e-3);
}

TEST_F(GoldenClawTest, AGoldenGripCarriesTheToyToTheCatcherAndIsUsedUp) {
    Build();
    SLS::Data().Game.Diamonds.SetValue(GoldenClaw::Price + 1);
    ASSERT_TRUE(GoldenClaw::Buy());
    EXPECT_FALSE(GoldenClaw::Buy()) << "one waits at a time";
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), 1);
    EXPECT_FALSE(GoldenClaw::CanBuy());

    claw->CatchToy();
    EXPECT_TRUE(claw->GoldenCatch());
    EXPECT_FALSE(GoldenClaw::Armed()) << "the catch has used it";
    EXPECT_GT(paint->material.baseColor.r, 0.9f) << "the claw shines gold";
    std::vector<CatchMiss> misses;
    level->OnCatchMissed.Subscribe([&](CatchMiss m) { misses.push_back(m); });
    engine->RunSeconds(3.0);  // descended, closed, rising
    EXPECT_EQ(claw->HeldToy(), toy);
    float highest = 0;
    while (!claw->canMove && Time::GameTime() < 40) {
        highest = std::max(highest, toy->transform->Position().y);
        engine->Frame(0.02);
    }
    EXPECT_GT(highest, 3.5f) << "lifted off the floor";
    EXPECT_TRUE(misses.empty());
    // Released over the catcher's depth, and falling from there as a toy again.
    EXPECT_LE(toy->transform->Position().z, -2.0f);
    EXPECT_EQ(claw->HeldToy(), nullptr);
    EXPECT_FALSE(toy->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_NEAR(paint->material.baseColor.r, 0.3f, 1e-4) << "the claw's own colour back";
    const float releasedY = toy->transform->Position().y;
    engine->RunSeconds(0.5);
    EXPECT_LT(toy->transform->Position().y, releasedY - 0.3f);

    // The next catch is a plain one again.
    engine->RunSeconds(2.0);
    claw->CatchToy();
    EXPECT_FALSE(claw->GoldenCatch());
}

}  // namespace
