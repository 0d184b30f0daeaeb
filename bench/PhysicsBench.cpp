// A pit of 40 toys and 60 spheres at the fixed tick, through our physics layer
// and through a bare Bullet world with the same bodies, shapes and settings,
// in two phases timed apart: settling (the 10 seconds after the drop, nearly
// everything awake) and resting (10 seconds once every body sleeps, where a
// good world costs almost nothing). The ratio of the two worlds in each phase
// is the layer's overhead there.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BareWorld.h"
#include "engine/physics/Physics.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float Step = 0.02f;
constexpr int StepsPerRun = 500;
constexpr int Toys = 40;
constexpr int Spheres = 60;

struct Drop {
    Vector3 p;
    Quaternion q;
};

std::vector<Drop> Drops(uint64_t seed) {
    Random::InitState(seed);
    std::vector<Drop> d;
    for (int i = 0; i < Toys + Spheres; ++i) {
        Vector3 p(Random::Range(-2.0f, 2.0f), Random::Range(0.5f, 4.0f), Random::Range(-2.0f, 2.0f));
        Quaternion q = math::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f));
        d.push_back({p, q});
    }
    return d;
}

struct WallBox {
    Vector3 at, size;
};
const WallBox Walls[] = {{{0, -0.5f, 0}, {40, 1, 40}}, {{-2.6f, 1, 0}, {0.2f, 2, 5}}, {{2.6f, 1, 0}, {0.2f, 2, 5}},
                          {{0, 1, 2.6f}, {5, 2, 0.2f}}, {{0, 1, -2.6f}, {5, 2, 0.2f}}};

GameObject* LayerBox(const char* name, Vector3 at, Vector3 size, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform->SetLocalPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

void BuildLayerPit(const std::vector<Drop>& drops) {
    for (const WallBox& w : Walls) LayerBox("Wall", w.at, w.size);
    for (int i = 0; i < Toys + Spheres; ++i) {
        GameObject* g = nullptr;
        float mass = 1;
        if (i >= Toys) {
            g = GameObject::Create("Sphere");
            g->AddComponent<SphereCollider>()->radius = 0.15f;
            mass = 0.3f;
        } else if (i % 3 == 0) {
            g = LayerBox("Toy", {0, 0, 0}, {0.4f, 0.3f, 0.25f});
        } else if (i % 3 == 1) {
            g = GameObject::Create("Toy");
            auto* c = g->AddComponent<CapsuleCollider>();
            c->radius = 0.12f;
            c->height = 0.5f;
        } else {
            g = GameObject::Create("Toy");
            LayerBox("Body", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, g->transform);
            LayerBox("Head", {0, 0.25f, 0}, {0.2f, 0.2f, 0.2f}, g->transform);
        }
        g->transform->SetPositionAndRotation(drops[static_cast<size_t>(i)].p, drops[static_cast<size_t>(i)].q);
        g->AddComponent<Rigidbody>()->mass = mass;
    }
}

// The same pit written straight against Bullet.
struct BarePit : bench::BareWorld {
    btBoxShape* BoxShape(Vector3 size) {
        return static_cast<btBoxShape*>(Keep(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f)));
    }

    explicit BarePit(const std::vector<Drop>& drops) {
        for (const WallBox& w : Walls)
            AddStatic(BoxShape(w.size), btTransform(btQuaternion::getIdentity(), btVector3(w.at.x, w.at.y, w.at.z)))
                .setFriction(0.6f);
        auto* box = BoxShape({0.4f, 0.3f, 0.25f});
        auto* capsule = Keep(std::make_unique<btCapsuleShape>(0.12f, 0.26f));
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform::getIdentity(), BoxShape({0.3f, 0.3f, 0.3f}));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, 0)), BoxShape({0.2f, 0.2f, 0.2f}));
        auto* pair = Keep(std::move(compound));
        auto* sphere = Keep(std::make_unique<btSphereShape>(0.15f));
        const float angularDamping = Physics::DampingForDrag(0.05f, Step);
        for (int i = 0; i < Toys + Spheres; ++i) {
            btCollisionShape* s = i >= Toys ? sphere : i % 3 == 0 ? box : i % 3 == 1 ? capsule : pair;
            const Drop& d = drops[static_cast<size_t>(i)];
            btRigidBody& b = AddBody(s, i >= Toys ? 0.3f : 1.0f,
                                     btTransform(btQuaternion(d.q.x, d.q.y, d.q.z, d.q.w), btVector3(d.p.x, d.p.y, d.p.z)));
            b.setFriction(0.6f);
            b.setDamping(0, angularDamping);
        }
    }
};

enum Phase { Settling, Resting };
constexpr int MaxRestingWaitSteps = 3000;

void ReportSteps(benchmark::State& state) {
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * StepsPerRun,
                                                       benchmark::Counter::kIsRate);
}

// Untimed: on from the drop until every body sleeps, so the resting phase
// starts from a pit at rest. `step` runs one tick, `allAsleep` asks.
template <class Step, class Asleep> void ComeToRest(benchmark::State& state, Step step, Asleep allAsleep) {
    for (int i = 0; i < StepsPerRun; ++i) step();
    int waited = 0;
    while (!allAsleep() && waited < MaxRestingWaitSteps) {
        step();
        ++waited;
    }
    if (!allAsleep()) state.SkipWithError("the pit never came to rest");
}

bool LayerPitAsleep(Engine& e) {
    for (Rigidbody* rb : e.FindObjectsOfType<Rigidbody>())
        if (!rb->IsSleeping()) return false;
    return true;
}

// The pit built through our layer in a fresh engine; `step(engine, world)` runs one timed tick.
template <class Step> void TimeLayerPit(benchmark::State& state, Step step) {
    const auto drops = Drops(7);
    const Phase phase = static_cast<Phase>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        EngineSettings settings;
        settings.headless = true;
        auto e = std::make_unique<Engine>(settings);
        BuildLayerPit(drops);
        PhysicsWorld& world = e->System<PhysicsWorld>();
        world.Sync();
        if (phase == Resting) ComeToRest(state, [&] { step(*e, world); }, [&] { return LayerPitAsleep(*e); });
        state.ResumeTiming();
        for (int i = 0; i < StepsPerRun; ++i) step(*e, world);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    ReportSteps(state);
}

// A fixed count: the untimed way to rest is far longer than a resting run, so
// a minimum time would mean thousands of pits dropped.
void PhaseArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("resting")->Arg(Settling)->Arg(Resting)->Unit(benchmark::kMillisecond)->Iterations(10);
}

void BM_PitThroughLayer(benchmark::State& state) {
    TimeLayerPit(state, [](Engine&, PhysicsWorld& w) { w.PhysicsStep(Step); });
}
BENCHMARK(BM_PitThroughLayer)->Apply(PhaseArgs);

// The whole fixed tick as the frame loop runs it (component ticks included).
void BM_PitThroughFrames(benchmark::State& state) {
    TimeLayerPit(state, [](Engine& e, PhysicsWorld&) { e.Frame(Step); });
}
BENCHMARK(BM_PitThroughFrames)->Apply(PhaseArgs);

void BM_PitBareBullet(benchmark::State& state) {
    const auto drops = Drops(7);
    const Phase phase = static_cast<Phase>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto pit = std::make_unique<BarePit>(drops);
        auto step = [&] { pit->world.stepSimulation(Step, 0); };
        auto asleep = [&] {
            for (auto& b : pit->bodies)
                if (b->isActive()) return false;
            return true;
        };
        if (phase == Resting) ComeToRest(state, step, asleep);
        state.ResumeTiming();
        for (int i = 0; i < StepsPerRun; ++i) step();
        state.PauseTiming();
        pit.reset();
        state.ResumeTiming();
    }
    ReportSteps(state);
}
BENCHMARK(BM_PitBareBullet)->Apply(PhaseArgs);

}  // namespace
