// The shipped toy kinds handle differently in a small fixed pit: heavy kinds
// slip from a weak hold that carries the others, round kinds roll down a
// slope that the others stay on.
#include <cmath>
#include <string>
#include <vector>

#include "../../engine/physics/PhysicsFixtures.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/physics/GripFinger.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/ToyResources.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

struct Kind {
    const char* name;
    bool heavy;
    bool round;
    float grabAbove;  // where the test claw closes: its head this far above the toy's centre at rest
};

const Kind kKinds[] = {
    {"Bear", false, false, 0.24f},     {"Bunny", false, false, 0.24f},   {"Cat", false, false, 0.24f},
    {"Dino", false, false, 0.24f},     {"Duck", false, false, 0.24f},    {"Frog", false, false, 0.24f},
    {"Octopus", false, false, 0.24f},  {"Penguin", false, false, 0.24f}, {"Mouse", false, false, 0.24f},
    {"Whale", false, false, 0.24f},    {"Puffer", false, true, 0.24f},   {"Ladybug", false, true, 0.3f},
    {"Caterpillar", false, true, 0.4f}, {"Elephant", true, false, 0.24f}, {"Robot", true, false, 0.24f},
    {"Turtle", true, false, 0.24f},
};

// Newtons a finger of the test claw grips with: two weak fingers hold 24 N,
// two firm ones 60 N (the crane's three fingers hold 18 N each).
constexpr float kWeakHold = 12.0f;
constexpr float kFirmHold = 30.0f;

// Fingers 0.36 to each side, closing all the way.
struct Claw : TwoFingerClaw {
    Claw(Vector3 at, float gripForce) : TwoFingerClaw(at, 0.36f, 20.0f, 32.0f, gripForce) {}
    void Close(Engine& e, float seconds = 0.5f) { TwoFingerClaw::Close(e, 1.0f, seconds); }
};

class ToyHandlingTest : public PhysicsTest, public ::testing::WithParamInterface<Kind> {
protected:
    // The kind as the spawner places it: from its template, at half scale, tagged.
    GameObject* Place(const std::string& kind, Vector3 at, Vector3 euler) {
        TemplateRef t = engine->System<ContentSystem>().LoadTemplate(std::string(ToyResources::toysFolder) + kind);
        EXPECT_TRUE(t) << kind;
        if (!t) return nullptr;
        if (!pit) pit = GameObject::Create("Pit");
        GameObject* toy = Instantiate(t, at, math::Euler(euler.x, euler.y, euler.z), pit->transform);
        toy->transform->SetLocalScale(toy->transform->LocalScale() * 0.5f);
        toy->tag = "Toy";
        return toy;
    }
    // Sets the kind down on a floor, closes the claw on it, lifts 1.5 units
    // at 1 unit/s and carries it 2 units sideways at 1.5 units/s, as the
    // crane does. True when the toy is still in the claw.
    bool Carried(const Kind& kind, float gripForce) {
        Restart();
        pit = nullptr;
        Floor();
        GameObject* toy = Place(kind.name, {0, 0.3f, 0}, {0, 0, 0});
        if (!toy) return false;
        Ticks(*engine, 30);  // settled on the floor
        Claw claw({0, toy->transform->Position().y + kind.grabAbove, 0}, gripForce);
        claw.Close(*engine);
        Ticks(*engine, 25);
        EXPECT_FALSE(engine->System<PhysicsWorld>().GrippedBodies("claw").empty()) << kind.name << " was never taken";
        claw.Move(*engine, {0, 1, 0}, 1.5f);
        claw.Move(*engine, {1.5f, 0, 0}, 2.0f / 1.5f);
        Ticks(*engine, 10);
        return glm::length(toy->transform->Position() - claw.head->transform->Position()) < 0.8f;
    }
    GameObject* pit = nullptr;
};

// A heavy kind is carried by a firm hold, so what drops it from the weak one
// is its weight, not its shape.
TEST_P(ToyHandlingTest, AWeakHoldCarriesEveryKindButTheHeavyOnes) {
    const Kind& kind = GetParam();
    EXPECT_EQ(Carried(kind, kWeakHold), !kind.heavy) << kind.name;
    if (kind.heavy) EXPECT_TRUE(Carried(kind, kFirmHold)) << kind.name;
}

// A 12-degree slope falling towards +x; the kind is set down across it.
TEST_P(ToyHandlingTest, OnlyRoundKindsRollDownASlope) {
    const Kind& kind = GetParam();
    GameObject* slope = Box("Slope", {0, -0.5f, 0}, {40, 1, 8});
    slope->transform->SetRotation(math::Euler(0, 0, -12));
    GameObject* toy = Place(kind.name, {0, 0.4f, 0}, {0, 0, 0});
    ASSERT_TRUE(toy);
    const float x0 = toy->transform->Position().x;
    Ticks(*engine, 150);
    const float travelled = toy->transform->Position().x - x0;
    if (kind.round) EXPECT_GT(travelled, 1.5f) << kind.name;
    else EXPECT_LT(travelled, 0.5f) << kind.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToyHandlingTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
