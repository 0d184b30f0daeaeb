// A shipped level with its full pit, headless: game seconds simulated per
// wall-clock second, for the whole game frame (components, physics,
// triggers, routines, tweens) and for the same bodies stepped in a bare
// Bullet world (the limit the game is measured against). Each benchmark
// also reports the process's peak resident memory so far.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BareWorld.h"
#include "engine/physics/Physics.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/autoplay/AutoplayBot.h"

using namespace engine;

namespace {

constexpr double FrameStep = 1.0 / 60.0;
constexpr float Tick = 0.02f;
constexpr double TimedSeconds = 10.0;
constexpr double SettleSeconds = 3.0;  // start-up, the toys placed, the pit landed
constexpr double MaxSettleSeconds = 30.0;

double PeakRssMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

std::filesystem::path DataDir() {
    auto p = std::filesystem::temp_directory_path() / ("clawcrane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
}

std::unique_ptr<Engine> StartLevel() {
    EngineSettings s;
    s.headless = true;
    s.seed = 7;
    s.assetsDir = (std::filesystem::path(CLAW_SOURCE_DIR) / "assets").string();
    s.dataDir = DataDir().string();
    auto e = std::make_unique<Engine>(s);
    SceneManager::LoadSceneNow(0);
    return e;
}

void RunGame(Engine& e, double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / FrameStep)); ++i) e.Frame(FrameStep);
}

// The timed seconds in a function of their own, so a profiler can collect
// only them (valgrind --toggle-collect='(anonymous namespace)::RunTimed*').
[[gnu::noinline]] void RunTimed(Engine& e) { RunGame(e, TimedSeconds); }

int AwakeBodies(Engine& e) {
    int awake = 0;
    for (Rigidbody* rb : e.FindObjectsOfType<Rigidbody>()) awake += !rb->IsKinematic() && !rb->IsSleeping() ? 1 : 0;
    return awake;
}

// Start-up, then on until every body of the pit sleeps: a settled pit is one
// at rest, not one still trickling into place (whose cost is chaos).
void Settle(Engine& e) {
    RunGame(e, SettleSeconds);
    for (double t = SettleSeconds; t < MaxSettleSeconds && AwakeBodies(e) > 0; t += 0.5) RunGame(e, 0.5);
}

void Report(benchmark::State& state, double seconds) {
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * seconds, benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = PeakRssMb();
}

// The settled pit while nobody plays: what an idle level costs.
void BM_LevelSettled(benchmark::State& state) {
    int asleep = 0, bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = StartLevel();
        Settle(*e);
        state.ResumeTiming();
        RunTimed(*e);
        state.PauseTiming();
        asleep = bodies = 0;
        for (Rigidbody* rb : e->FindObjectsOfType<Rigidbody>())
            if (!rb->IsKinematic()) {
                ++bodies;
                asleep += rb->IsSleeping() ? 1 : 0;
            }
        e.reset();
        state.ResumeTiming();
    }
    Report(state, TimedSeconds);
    state.counters["bodies"] = bodies;
    state.counters["asleep"] = asleep;
}
// Fixed counts: each iteration starts and settles a level untimed, which takes
// far longer than the timed seconds of a settled level, so a minimum time
// would mean hundreds of levels started.
BENCHMARK(BM_LevelSettled)->Unit(benchmark::kMillisecond)->Iterations(40);

// The level while the bot plays: the claw ploughing through the spheres.
void BM_LevelPlayed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = StartLevel();
        GameObject::Create("Autoplay")->AddComponent<AutoplayBot>()->output = [](const std::string&) {};
        RunGame(*e, SettleSeconds);
        state.ResumeTiming();
        RunTimed(*e);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    Report(state, TimedSeconds);
}
BENCHMARK(BM_LevelPlayed)->Unit(benchmark::kMillisecond)->Iterations(15);

// One game minute of the settled level, alone in a function so that a
// profiler counts its instructions only. The target is at most 180 M
// instructions for the minute (instructions repeat from run to run, where
// times do not); bench/resting-instructions.sh counts them with callgrind
// and checks the target.
[[gnu::noinline]] void RunRestingMinute(Engine& e) { RunGame(e, 60.0); }

void BM_LevelRestingMinute(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = StartLevel();
        Settle(*e);
        state.ResumeTiming();
        RunRestingMinute(*e);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    Report(state, 60.0);
}
BENCHMARK(BM_LevelRestingMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

// The per-second damping that matches a body's per-tick drag, as the game's physics applies it.
float Damping(float drag) { return Physics::DampingForDrag(drag, Tick); }

// The level's colliders and bodies, as they lie once the pit has settled,
// rebuilt straight against Bullet with the same shapes, masses and surfaces.
struct BareLevel : bench::BareWorld {
    btCollisionShape* Shape(const Collider* c) {
        const ShapeDesc d = c->Describe();
        const Vector3 s = glm::abs(c->transform->LossyScale());
        const float big = std::max({s.x, s.y, s.z});
        btCollisionShape* raw = nullptr;
        switch (d.kind) {
        case ShapeKind::Sphere: raw = Keep(std::make_unique<btSphereShape>(d.radius * big)); break;
        case ShapeKind::Capsule:
            raw = Keep(std::make_unique<btCapsuleShape>(d.radius * big, std::max(d.height * big - 2 * d.radius * big, 0.0f)));
            break;
        default: raw = Keep(std::make_unique<btBoxShape>(Bt(d.size * s * 0.5f))); break;
        }
        if (d.center == Vector3(0)) return raw;
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(d.center * s)), raw);
        return Keep(std::move(compound));
    }

    static btTransform Pose(const Transform* t) {
        const Quaternion q = t->Rotation();
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(t->Position()));
    }

    // The level's solid geometry only: its triggers are the game's own
    // bookkeeping (a bare program would find catches its own way), so the
    // twin is the least a Bullet world holding this pit must do.
    explicit BareLevel(Engine& e) {
        std::map<const Rigidbody*, std::vector<const Collider*>> byBody;
        for (Collider* c : e.FindObjectsOfType<Collider>()) {
            if (c->isTrigger) continue;
            Rigidbody* rb = c->AttachedRigidbody();
            if (rb) byBody[rb].push_back(c);
            else {
                btRigidBody& fixed = AddStatic(Shape(c), Pose(c->transform));
                fixed.setFriction(c->friction);
                fixed.setRestitution(c->bounciness);
            }
        }
        for (auto& [rb, colliders] : byBody) {
            btCollisionShape* shape = BodyShape(rb, colliders);
            // The held claw: a kinematic body in the game, never asleep, so it
            // meets the sleeping toys it touches every step; here too.
            if (rb->IsKinematic()) AddKinematic(shape, Pose(rb->transform));
            else AddBody(colliders[0], rb, shape);
        }
    }
    // A body's colliders as one shape in its frame, as our layer builds it.
    btCollisionShape* BodyShape(const Rigidbody* rb, const std::vector<const Collider*>& colliders) {
        if (colliders.size() == 1 && colliders[0]->gameObject == rb->gameObject) return Shape(colliders[0]);
        auto compound = std::make_unique<btCompoundShape>();
        const btTransform inv = Pose(rb->transform).inverse();
        for (const Collider* c : colliders) compound->addChildShape(inv * Pose(c->transform), Shape(c));
        return Keep(std::move(compound));
    }
    // A body as the game's lies at this moment: pose, velocities and sleep, so
    // both worlds spend the timed seconds settling from the same state.
    void AddBody(const Collider* c, const Rigidbody* rb, btCollisionShape* shape) {
        btRigidBody& b = BareWorld::AddBody(shape, rb->mass, Pose(rb->transform));
        b.setFriction(c->friction);
        b.setRestitution(c->bounciness);
        b.setDamping(Damping(rb->drag), Damping(rb->angularDrag));
        if (rb->IsSleeping()) {
            b.setActivationState(ISLAND_SLEEPING);
        } else {
            b.setLinearVelocity(Bt(rb->Velocity()));
            b.setAngularVelocity(Bt(rb->AngularVelocity()));
        }
    }
    [[gnu::noinline]] void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / Tick)); ++i) world.stepSimulation(Tick, 0);
    }
};

void BM_LevelBareBullet(benchmark::State& state) {
    int dynamic = 0, fixed = 0, asleepBare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = StartLevel();
        Settle(*e);
        auto bare = std::make_unique<BareLevel>(*e);
        dynamic = static_cast<int>(bare->bodies.size());
        fixed = static_cast<int>(bare->statics.size());
        state.ResumeTiming();
        bare->Run(TimedSeconds);
        state.PauseTiming();
        asleepBare = 0;
        for (auto& b : bare->bodies) asleepBare += b->isActive() ? 0 : 1;
        bare.reset();
        e.reset();
        state.ResumeTiming();
    }
    Report(state, TimedSeconds);
    state.counters["bodies"] = dynamic;
    state.counters["asleep"] = asleepBare;
    state.counters["fixed_objects"] = fixed;
}
BENCHMARK(BM_LevelBareBullet)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
