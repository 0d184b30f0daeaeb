/*
 * Runs a crane described as JSON through the content loader and the physics engine, then checks
 * that its claw can pick up and carry a toy. Build checks the document before turning it into
 * objects in the active scene, and the test finds those objects again by name or type. From there
 * the test drives the crane through the rope cursor, the finger poses and the holder's position. A
 * second test feeds the checker one bad value and builds nothing.
 */
#include <nlohmann/json.hpp>

#include "../physics/PhysicsFixtures.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/GripFinger.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

// A crane as a scene author writes it: the holder carries the rope and its
// cursor, the rope carries a dynamic claw head, the head two grip fingers.
const char* CraneScene = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
  {"name": "Toy", "tag": "Toy", "position": [0, 0.18, 0], "components": [
     {"type": "BoxCollider", "size": [0.36, 0.36, 0.36]}, {"type": "Rigidbody", "mass": 1}]},
  {"name": "Crane", "children": [
     {"name": "Holder", "position": [0, 3, 0], "components": [
        {"type": "Rope", "restLength": 2.0, "end": "Crane/Head"},
        {"type": "RopeCursor", "rope": "Crane/Holder#Rope"}]},
     {"name": "Head", "position": [0, 1, 0], "components": [
        {"type": "Rigidbody", "mass": 1, "drag": 2, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true}],
      "children": [
        {"name": "FingerL", "position": [-0.24, 0, 0], "rotation": [0, 0, -25], "components": [
           {"type": "BoxCollider", "size": [0.08, 0.6, 0.3], "center": [0, -0.3, 0]},
           {"type": "GripFinger", "openEuler": [0, 0, -25], "closedEuler": [0, 0, 20]}]},
        {"name": "FingerR", "position": [0.24, 0, 0], "rotation": [0, 0, 25], "components": [
           {"type": "BoxCollider", "size": [0.08, 0.6, 0.3], "center": [0, -0.3, 0]},
           {"type": "GripFinger", "openEuler": [0, 0, 25], "closedEuler": [0, 0, -20]}]}]}]}]})";

class RopeClawContentTest : public PhysicsTest {
protected:
    void Build(const nlohmann::json& doc) {
        auto errors = ContentLoader::CheckDocument(doc, "crane.json", false);
        // A document with errors stops here, before any object is built from it. The first message
        // is read just on failure, when the list is not empty.
        ASSERT_TRUE(errors.empty()) << errors.front().Message();
        ContentLoader::BuildScene(doc, "crane.json", engine->ActiveScene());
    }
    // Blends the z angle linearly from open at closure 0 to closed at 1. FingerL at 1/15 gets -25
    // + 45/15 = -22 degrees, while FingerR mirrors it at 22.
    void PoseFingers(float closure) {
        for (auto* f : engine->FindObjectsOfType<GripFinger>()) {
            const float z = f->openEuler.z + (f->closedEuler.z - f->openEuler.z) * closure;
            f->transform->SetLocalEulerAngles({0, 0, z});
        }
    }
};

}  // namespace

// Descend on the rope, close, wait, haul up and carry: the toy comes along.
TEST_F(RopeClawContentTest, ClawOnTheRopeLiftsAndCarriesAToy) {
    Build(nlohmann::json::parse(CraneScene));
    auto* cursor = engine->FindObjectOfType<RopeCursor>();
    auto* rope = engine->FindObjectOfType<Rope>();
    GameObject* head = GameObject::Find("Head");
    GameObject* toy = GameObject::Find("Toy");
    GameObject* holder = GameObject::Find("Holder");
    Ticks(*engine, 50);
    // The holder is at y 3 and the rope is 2 long, so the head settles at 1.
    EXPECT_NEAR(head->transform->Position().y, 1.0f, 0.03f);
    // Fifteen steps of 0.02 pay out 0.3, lowering the head to about 0.7 with its fingers still
    // open.
    for (int i = 0; i < 15; ++i) { cursor->ChangeLength(0.02f); Ticks(*engine, 1); }
    Ticks(*engine, 20);
    for (int i = 1; i <= 15; ++i) { PoseFingers(i / 15.0f); Ticks(*engine, 1); }
    Ticks(*engine, 100);
    // Hauls in 1.5 in small steps, from 2.3 to 0.8, and checks after each one that the load
    // stretches the rope by less than 3%.
    for (int i = 0; i < 75; ++i) {
        cursor->ChangeLength(-0.02f);
        Ticks(*engine, 1);
        EXPECT_LT(rope->CurrentLength(), rope->RestLength() * 1.03f);
    }
    // 67 steps of 0.03 move the holder 2.01 along x, which is where the toy is expected at the
    // end.
    for (int i = 0; i < 67; ++i) { holder->transform->Translate({0.03f, 0, 0}); Ticks(*engine, 1); }
    Ticks(*engine, 50);
    EXPECT_GT(toy->transform->Position().y, 1.0f);
    EXPECT_LT(glm::length(toy->transform->Position() - head->transform->Position()), 0.6f);
    EXPECT_NEAR(toy->transform->Position().x, 2.0f, 0.15f);
}

// A wrong value in an authored physics field is one clear error naming the field.
TEST_F(RopeClawContentTest, BadFieldValueIsNamed) {
    auto doc = nlohmann::json::parse(CraneScene);
    // Object 0 is the floor and its component 0 the box collider, whose size should be three
    // numbers.
    doc["objects"][0]["components"][0]["size"] = "large";
    auto errors = ContentLoader::CheckDocument(doc, "crane.json", false);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].field.find("size"), std::string::npos) << errors[0].Message();
    EXPECT_EQ(errors[0].object, "Floor");
}
