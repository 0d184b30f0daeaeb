/*
 * Checks how spheres learn that they are in the claw, burst when the level announces the raised
 * claw, and are removed by a trigger zone. Build sets up level, crane and pit, and MakeSphere adds
 * spheres under the pit. Some tests run frames so that physics sets inClaw; the zone tests write
 * the state by hand and call OnTriggerEnter directly. Ref handles show whether a sphere has been
 * destroyed, because they turn false when their object is gone.
 */
#include <memory>
#include <string>
#include <vector>

#include "CraneFixture.h"
#include "engine/content/ObjectTemplate.h"
#include "game/claw/SphereController.h"
#include "game/claw/SphereDestoyer.h"

using namespace engine;
using testing_support::CraneTest;

namespace {

// Built in memory, so no effect file is needed. An instance is found later under the name
// Sparkles(Clone).
TemplateRef SparklesTemplate() {
    auto t = std::make_shared<ObjectTemplate>();
    t->resourcePath = "Effects/Sparkles";
    t->file = "Sparkles.json";
    t->root = {{"name", "Sparkles"}};
    return t;
}

class SphereControllerTest : public CraneTest {
protected:
    void Build(bool withLevel = true) {
        StartGame(0);
        if (withLevel) MakeLevel();
        MakeCrane();
        pit = GameObject::Create("Pit");
    }
    SphereController* MakeSphere(Vector3 at) {
        GameObject* s = GameObject::Create("Sphere", pit->transform);
        s->tag = "Sphere";
        s->transform->SetPosition(at);
        // The turn of 40 degrees is there to be recognised: the burst test expects the sparkles to
        // take it over from the sphere.
        s->transform->SetRotation(math::Euler(0, 40, 0));
        s->AddComponent<SphereCollider>()->radius = 0.1f;
        auto* c = s->AddComponent<SphereController>();
        c->sparkles = SparklesTemplate();
        return c;
    }
    // Looks at direct children of the pit, so sparkles count only when they are created beside
    // their sphere. Objects already waiting to be destroyed are skipped, which keeps the count
    // right in the middle of a frame.
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> r;
        for (Transform* c : pit->transform->Children())
            if (c->gameObject->name == name && !c->gameObject->IsDestroyPending()) r.push_back(c->gameObject);
        return r;
    }
    GameObject* pit = nullptr;
};

TEST_F(SphereControllerTest, WhenTheClawIsRaisedOnlyTheSpheresInItBurst) {
    Build();
    Ref<SphereController> inside = MakeSphere(head->transform->Position());
    Ref<SphereController> outside = MakeSphere({1.5f, 0, -2});
    // Physics needs a few frames to report the overlap with the head's trigger, which sets inClaw.
    engine->RunFrames(3);
    ASSERT_TRUE(inside->inClaw);
    ASSERT_FALSE(outside->inClaw);
    // Copied now because the sphere no longer exists when the frame after the burst has run.
    const Vector3 where = inside->transform->Position();
    level->ClawRaised();
    auto sparkles = Named("Sparkles(Clone)");
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_NEAR(glm::length(sparkles[0]->transform->Position() - where), 0.0f, 1e-5);
    EXPECT_NEAR(sparkles[0]->transform->EulerAngles().y, 40.0f, 1e-3);
    engine->Frame();
    EXPECT_FALSE(inside);
    EXPECT_TRUE(outside);
    level->ClawRaised();  // the removed sphere hears nothing more
    EXPECT_EQ(Named("Sparkles(Clone)").size(), 1u);
    // The remaining listener is the outside sphere; the burst one must have unsubscribed when it
    // was destroyed.
    EXPECT_EQ(level->OnClawRaised.Count(), 1u);
}

TEST_F(SphereControllerTest, ASphereTheClawHasLeftIsNotInItAnyMore) {
    Build();
    Ref<SphereController> s = MakeSphere(head->transform->Position());
    engine->RunFrames(3);
    // The rope takes the head along with the holder, so the trigger leaves the sphere and inClaw
    // has to be cleared.
    holder->transform->SetPosition({1.5f, 5, -2});
    engine->RunFrames(3);
    EXPECT_FALSE(s->inClaw);
    level->ClawRaised();
    engine->Frame();
    EXPECT_TRUE(s);
}

TEST_F(SphereControllerTest, WithoutALevelControllerSpheresStayPut) {
    Build(false);
    Ref<SphereController> s = MakeSphere(head->transform->Position());
    engine->RunFrames(3);
    EXPECT_TRUE(s->inClaw);
    EXPECT_TRUE(s);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// One row for the zone: both conditions must hold. A count of 2 keeps the sphere and 3 removes it,
// while 5 still keeps a sphere that is not in the claw.
struct DestroyerCase {
    int spheresInClaw;
    bool sphereInClaw;
    bool removed;
};

class SphereDestoyerTest : public SphereControllerTest, public ::testing::WithParamInterface<DestroyerCase> {};

TEST_P(SphereDestoyerTest, RemovesOnlyASphereInAClawHoldingMoreThanTwo) {
    const DestroyerCase& c = GetParam();
    Build();
    Ref<SphereController> s = MakeSphere({1.5f, 0, -2});
    // No frame runs between these assignments and OnTriggerEnter, so physics and the controllers
    // cannot overwrite the values first.
    s->inClaw = c.sphereInClaw;
    claw->sphereCount = c.spheresInClaw;
    auto* zone = GameObject::Create("Zone")->AddComponent<SphereDestoyer>();
    zone->clawController = claw;
    zone->OnTriggerEnter(s->gameObject->GetComponent<Collider>());
    engine->Frame();
    EXPECT_EQ(!s, c.removed);
}

INSTANTIATE_TEST_SUITE_P(Counts, SphereDestoyerTest,
                         ::testing::Values(DestroyerCase{2, true, false}, DestroyerCase{3, true, true},
                                           DestroyerCase{5, false, false}, DestroyerCase{0, true, false}));

TEST_F(SphereControllerTest, TheZoneIgnoresOtherTagsAndSpheresWithoutController) {
    Build();
    claw->sphereCount = 4;
    auto* zone = GameObject::Create("Zone")->AddComponent<SphereDestoyer>();
    zone->clawController = claw;
    // In the claw with a count of 4, this one meets the other conditions, so only its tag can
    // spare it.
    SphereController* toyLike = MakeSphere({1.5f, 0, -2});
    toyLike->inClaw = true;
    toyLike->gameObject->tag = "Toy";
    zone->OnTriggerEnter(toyLike->gameObject->GetComponent<Collider>());
    GameObject* bare = GameObject::Create("Bare");
    bare->tag = "Sphere";
    zone->OnTriggerEnter(bare->AddComponent<SphereCollider>());
    engine->Frame();
    EXPECT_FALSE(toyLike->gameObject->IsDestroyPending());
    EXPECT_TRUE(bare->IsAlive());
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
