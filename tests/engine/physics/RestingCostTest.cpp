// What a resting pile costs: once it sleeps, no pair of objects is left for
// Bullet to test each step. Looks inside the physics module on purpose.
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

class RestingCostTest : public PhysicsTest {
protected:
    PhysicsWorld::Impl& World() { return engine->System<PhysicsWorld>().Internal(); }

    struct PairCount {
        int awake = 0;         // pairs with an awake side: tested every step
        int withOwnBody = 0;   // a trigger paired with the body that carries it
    };
    PairCount Pairs() {
        PhysicsWorld::Impl& w = World();
        btOverlappingPairCache* cache = w.world.getPairCache();
        PairCount n;
        for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
            const btBroadphasePair& p = cache->getOverlappingPairArray()[i];
            auto* a = static_cast<btCollisionObject*>(p.m_pProxy0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(p.m_pProxy1->m_clientObject);
            auto* ra = static_cast<const ObjectRec*>(a->getUserPointer());
            auto* rb = static_cast<const ObjectRec*>(b->getUserPointer());
            n.awake += a->isActive() || b->isActive() ? 1 : 0;
            if ((ra->trigger || rb->trigger) && w.BodyOf(ra) && w.BodyOf(ra) == w.BodyOf(rb)) ++n.withOwnBody;
        }
        return n;
    }

    int AwakeStatics() {
        int n = 0;
        for (auto& s : World().singles) n += !s->collider->isTrigger && s->object->isActive() ? 1 : 0;
        return n;
    }

    void SettleAll(const std::vector<GameObject*>& bodies) {
        for (int i = 0; i < 60; ++i) {
            Ticks(*engine, 25);
            bool asleep = true;
            for (GameObject* g : bodies) asleep = asleep && g->GetComponent<Rigidbody>()->IsSleeping();
            if (asleep) return;
        }
        FAIL() << "the pile never came to rest";
    }
};

// Spheres carry a trigger core (as the game's do); once the pit rests, no pair
// is tested at all (statics sleep, cores rest with their spheres), and a core
// never pairs with its own sphere.
TEST_F(RestingCostTest, ARestingPitWithTriggerCoresTestsNoPair) {
    Random::InitState(3);
    std::vector<GameObject*> bodies = BuildPit(12, 24);
    for (GameObject* g : bodies) {
        if (g->name != "Sphere") continue;
        GameObject* core = Ball("Core", {0, 0, 0}, 0.07f, true);
        core->transform->SetParent(g->transform, false);
    }
    Ticks(*engine, 2);
    EXPECT_EQ(AwakeStatics(), 0);
    EXPECT_EQ(Pairs().withOwnBody, 0);
    SettleAll(bodies);
    EXPECT_EQ(Pairs().awake, 0);
    EXPECT_EQ(Pairs().withOwnBody, 0);
    EXPECT_EQ(AwakeStatics(), 0);
}

// A zone trigger over the resting pit (no body carries it) rests too: no pair
// is left to test, and it still hears every sleeper inside stay, each step.
TEST_F(RestingCostTest, AZoneOverARestingPitTestsNoPairAndStillHearsItsVisitors) {
    Random::InitState(5);
    std::vector<GameObject*> bodies = BuildPit(12, 24);
    GameObject* zone = Box("Zone", {0, 0.3f, 0}, {5, 0.6f, 5}, nullptr, true);
    struct StayCount : Component {
        int stays = 0;
        void OnTriggerStay(Collider*) override { ++stays; }
    };
    auto* count = zone->AddComponent<StayCount>();
    SettleAll(bodies);
    count->stays = 0;
    Ticks(*engine, 1);
    const int perStep = count->stays;
    count->stays = 0;
    Ticks(*engine, 10);
    EXPECT_GT(perStep, 10);
    EXPECT_EQ(count->stays, 10 * perStep);
    EXPECT_EQ(Pairs().awake, 0);
}

// Taking a body away wakes what rested on it, so it falls and lands on the
// floor below; the floor itself is never woken.
TEST_F(RestingCostTest, RemovingABodyWakesWhatRestsOnItButNoStatic) {
    Floor();
    GameObject* lower = Box("Lower", {0, 0.25f, 0}, {1, 0.5f, 1});
    GameObject* upper = Box("Upper", {0, 0.75f, 0}, {0.5f, 0.5f, 0.5f});
    Body(lower);
    Rigidbody* top = Body(upper);
    SettleAll({lower, upper});
    Object::Destroy(lower);
    Ticks(*engine, 1);
    EXPECT_FALSE(top->IsSleeping());
    EXPECT_EQ(AwakeStatics(), 0);
    Ticks(*engine, 100);
    EXPECT_NEAR(upper->transform->Position().y, 0.25f, 0.03f);
    EXPECT_EQ(AwakeStatics(), 0);
}

// A static moved by code wakes what rested on it, and stays asleep itself.
TEST_F(RestingCostTest, AMovedStaticWakesWhatRestsOnIt) {
    GameObject* shelf = Box("Shelf", {0, 1, 0}, {2, 0.2f, 2});
    Floor();
    GameObject* crate = Box("Crate", {0, 1.35f, 0}, {0.5f, 0.5f, 0.5f});
    Body(crate);
    SettleAll({crate});
    shelf->transform->SetPosition({5, 1, 0});
    Ticks(*engine, 100);
    EXPECT_NEAR(crate->transform->Position().y, 0.25f, 0.03f);
    EXPECT_EQ(AwakeStatics(), 0);
}

}  // namespace

// A world at rest is not stepped at all, yet a zone over a sleeper still hears
// it stay; whatever disturbs the rest gets the sleeper moving at once.
enum class Waker { Pushed, Impulse, Lifted, FloorRemoved, KinematicPusher, GravityFlipped };

class RestingWorldTable : public RestingCostTest, public ::testing::WithParamInterface<Waker> {};

TEST_P(RestingWorldTable, AWorldAtRestIsNotSteppedUntilSomethingDisturbsIt) {
    GameObject* floor = Floor();
    GameObject* crate = Box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = Body(crate);
    GameObject* pusher = Box("Pusher", {-2, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Body(pusher, 1, true);
    GameObject* zone = Box("Zone", {0, 0.55f, 0}, {2, 0.9f, 2}, nullptr, true);
    struct StayCount : Component {
        int stays = 0;
        void OnTriggerStay(Collider*) override { ++stays; }
    };
    auto* count = zone->AddComponent<StayCount>();
    SettleAll({crate});
    Ticks(*engine, 3);
    const uint64_t stepped = World().bulletSteps;
    count->stays = 0;
    Ticks(*engine, 10);
    EXPECT_EQ(World().bulletSteps, stepped);
    EXPECT_EQ(count->stays, 10);

    switch (GetParam()) {
    case Waker::Pushed: rb->SetVelocity({0, 0, 3}); break;
    case Waker::Impulse: rb->AddForce({0, 0, 2}, ForceMode::Impulse); break;
    case Waker::Lifted: crate->transform->SetPosition({0, 1, 0}); break;
    case Waker::FloorRemoved: Object::Destroy(floor); break;
    case Waker::KinematicPusher: pusher->transform->SetPosition({-0.3f, 0.25f, 0}); break;
    case Waker::GravityFlipped: Physics::SetGravity({0, 9.81f, 0}); break;
    }
    const Vector3 from = crate->transform->Position();
    Ticks(*engine, 10);
    EXPECT_GT(World().bulletSteps, stepped);
    EXPECT_GT(glm::length(crate->transform->Position() - from), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Wakers, RestingWorldTable,
                         ::testing::Values(Waker::Pushed, Waker::Impulse, Waker::Lifted, Waker::FloorRemoved,
                                           Waker::KinematicPusher, Waker::GravityFlipped));
