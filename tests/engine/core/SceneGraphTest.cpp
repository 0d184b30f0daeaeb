/*
 * Exercises the scene objects and the services around them: references, lookup, transforms,
 * events, random numbers, logging and activity. Each test builds a small hierarchy in the
 * fixture's engine, changes it, and steps frames by hand where an effect needs one.
 * Object::Destroy takes effect only at the end of a frame, so tests that rely on it run a frame
 * before looking, while DestroyImmediate acts on the spot. Errors raised inside updates and
 * listeners are read back from the fixture's log rather than caught.
 */
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Rope : public Component {};

// The counter goes up only when the required reference is set, so reactions tells whether an
// update got past the check.
class Claw : public Component {
public:
    Ref<Rope> rope;
    int reactions = 0;
    void Update() override {
        CLAW_REQUIRE(rope);
        ++reactions;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

using SceneGraphTest = EngineTest;

}  // namespace

TEST_F(SceneGraphTest, RefToADestroyedObjectReadsAsEmpty) {
    GameObject* go = GameObject::Create("Toy");
    // One reference each to the object, its component and its child: destroying the root must
    // empty all three.
    Ref<GameObject> toRoot = go;
    Ref<Rope> toComponent = go->AddComponent<Rope>();
    Ref<GameObject> toChild = GameObject::Create("Eye", go->transform);
    Object::Destroy(go);
    EXPECT_TRUE(toRoot);  // still there until the end of the frame
    engine->Frame();
    EXPECT_FALSE(toRoot);
    EXPECT_FALSE(toComponent);
    EXPECT_FALSE(toChild);
    EXPECT_TRUE(toRoot.IsDestroyed());
    EXPECT_TRUE(toRoot == nullptr);
    EXPECT_EQ(GameObject::Find("Toy"), nullptr);
}

TEST_F(SceneGraphTest, ADestroyRequestSurvivesItsObjectBeingFreedEarlier) {
    GameObject* go = GameObject::Create("Toy");
    Rope* rope = go->AddComponent<Rope>();
    // The order matters: the request is queued first, and its target is then freed along with its
    // object while still in the queue.
    Object::Destroy(rope);
    Object::DestroyImmediate(go);  // frees the component before the end of the frame
    engine->Frame();               // must not touch the freed component
    EXPECT_EQ(GameObject::Find("Toy"), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SceneGraphTest, AMissingRequiredReferenceFailsOnlyThatReaction) {
    GameObject* go = GameObject::Create("Crane");
    Claw* claw = go->AddComponent<Claw>();
    auto* other = GameObject::Create("Other")->AddComponent<Claw>();
    // Gives the second claw its rope, making it the control: it has to keep reacting although the
    // first one fails in the same frame.
    other->rope = GameObject::Create("Rope")->AddComponent<Rope>();
    engine->Frame();
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    const std::string msg = log->At(LogLevel::Error)[0].message;
    // The message has to name the component type, the object and the missing reference, enough to
    // find the gap in a scene.
    EXPECT_NE(msg.find("Claw"), std::string::npos) << msg;
    EXPECT_NE(msg.find("'Crane'"), std::string::npos) << msg;
    EXPECT_NE(msg.find("'rope'"), std::string::npos) << msg;
    EXPECT_EQ(claw->reactions, 0);
    EXPECT_EQ(other->reactions, 1);  // the frame went on
    engine->Frame();
    EXPECT_EQ(other->reactions, 2);
}

TEST_F(SceneGraphTest, FindsByTagAndByComponentType) {
    GameObject* a = GameObject::Create("A");
    a->tag = "Toy";
    GameObject* b = GameObject::Create("B");
    b->tag = "Toy";
    GameObject::Create("C")->tag = "Sphere";
    b->AddComponent<Rope>();
    // Both A and B match, and the one created first is returned. Once A is inactive the search
    // passes over it and gives B.
    EXPECT_EQ(GameObject::FindWithTag("Toy"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Toy").size(), 2u);
    EXPECT_EQ(engine->FindObjectOfType<Rope>()->gameObject, b);
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Toy"), b);
    b->SetActive(false);
    EXPECT_EQ(engine->FindObjectOfType<Rope>(), nullptr);
    // Passing true brings inactive objects into the search.
    EXPECT_NE(engine->FindObjectOfType<Rope>(true), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Missing"), nullptr);
}

TEST_F(SceneGraphTest, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    const Vector3 cases[] = {{0, 90, 0}, {30, 45, 60}, {-30, -90, 10}, {0, 0, 270}, {80, 200, 330}};
    for (const Vector3& e : cases) {
        const Quaternion q = math::Euler(e);
        // z first, then x, then y, about the world's axes.
        const Quaternion byHand = glm::angleAxis(glm::radians(e.y), Vector3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(e.x), Vector3(1, 0, 0)) *
                                  glm::angleAxis(glm::radians(e.z), Vector3(0, 0, 1));
        // A quaternion and its negation stand for the same rotation, so the dot product may come
        // out near 1 or near -1.
        EXPECT_NEAR(std::abs(glm::dot(q, byHand)), 1.0f, 1e-5f);
        const Vector3 back = math::ToEuler(q);
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Compares rotations instead of angles, because different angle triples can describe the
        // same turn and the ones read back need not match those given.
        EXPECT_NEAR(std::abs(glm::dot(math::Euler(back), q)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    // Each negative angle gains a full turn: -30 becomes 330 and -90 becomes 270.
    ExpectNear(math::ToEuler(math::Euler(-30, -90, 10)), {330, 270, 10}, "negative angles wrap");
}

TEST_F(SceneGraphTest, TransformsCombineWithTheirParents) {
    GameObject* parent = GameObject::Create("Holder");
    parent->transform->SetLocalPosition({1, 2, 3});
    parent->transform->SetLocalEulerAngles({0, 90, 0});
    parent->transform->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Claw", parent->transform);
    child->transform->SetLocalPosition({0, 0, 1});
    // Turned 90 degrees about y, forward points along +x; the scale doubles the offset.
    ExpectNear(parent->transform->Forward(), {1, 0, 0}, "forward");
    ExpectNear(parent->transform->Right(), {0, 0, -1}, "right");
    ExpectNear(parent->transform->Up(), {0, 1, 0}, "up");
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and added to the
    // parent's (1, 2, 3).
    ExpectNear(child->transform->Position(), {3, 2, 3}, "child world position");
    ExpectNear(child->transform->LossyScale(), {2, 2, 2}, "child world scale");

    // The way back: less the parent's position this is (0, 0, 2). World +z is the parent's left,
    // so it becomes (-2, 0, 0) locally, and dividing by the scale of 2 gives (-1, 0, 0).
    child->transform->SetPosition({1, 2, 5});
    ExpectNear(child->transform->LocalPosition(), {-1, 0, 0}, "local from world");

    // Re-parenting keeps the world placement by default.
    child->transform->SetParent(nullptr);
    ExpectNear(child->transform->Position(), {1, 2, 5}, "after unparenting");
    // With no parent left, the local values have to take over the rotation and scale that used to
    // come from the holder.
    ExpectNear(child->transform->LocalEulerAngles(), {0, 90, 0}, "rotation kept");
    ExpectNear(child->transform->LocalScale(), {2, 2, 2}, "scale kept");
    EXPECT_EQ(parent->transform->ChildCount(), 0);
}

TEST_F(SceneGraphTest, TranslateAndRotateFollowTheObjectsOwnAxes) {
    Transform* t = GameObject::Create("Holder")->transform;
    t->SetLocalEulerAngles({0, 90, 0});
    t->Translate({0, 0, 2});  // forward is +x now
    ExpectNear(t->Position(), {2, 0, 0}, "self translate");
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->Position(), {2, 0, 1}, "world translate");

    // Puts the rotation back so that each Rotate below starts from the same pose and the two
    // spaces can be compared.
    t->SetLocalEulerAngles({0, 90, 0});
    t->Rotate({90, 0, 0});  // pitch about its own right axis (world -z)
    ExpectNear(t->Forward(), {0, -1, 0}, "self rotate pitches down");
    t->SetLocalEulerAngles({0, 90, 0});
    t->Rotate({90, 0, 0}, Space::World);  // about world x
    ExpectNear(t->Forward(), {1, 0, 0}, "world rotate leaves a forward along x");
    ExpectNear(t->Up(), {0, 0, 1}, "world rotate turns up towards +z");
}

TEST_F(SceneGraphTest, PlacementVersionChangesOnEveryMoveIncludingReparenting) {
    Transform* a = GameObject::Create("A")->transform;
    Transform* b = GameObject::Create("B")->transform;
    Transform* t = GameObject::Create("T", a)->transform;
    // Gives A several changes while B has few. A version merely summed from change counts could
    // then fall back to an earlier value when the object moves from A to B.
    for (int i = 0; i < 5; ++i) a->SetLocalPosition({float(i), 0, 0});
    std::set<uint64_t> seen{t->Version()};
    // The set keeps the versions seen so far, so a new one must differ from all of them, not just
    // from the last. Returning under A must not bring back the version first seen there.
    auto changed = [&](const char* what) { EXPECT_TRUE(seen.insert(t->Version()).second) << what; };
    t->SetParent(b);
    changed("re-parented under a transform with fewer changes");
    b->SetLocalPosition({0, 1, 0});
    changed("parent moved");
    t->SetLocalEulerAngles({0, 10, 0});
    changed("own rotation");
    t->SetParent(a);
    changed("back under the first parent");
    const uint64_t before = t->Version();
    GameObject::Create("Elsewhere")->transform->SetLocalPosition({5, 5, 5});
    EXPECT_EQ(t->Version(), before) << "an unrelated move";
}

TEST_F(SceneGraphTest, EventListenersRunInOrderOverASnapshot) {
    Event<int> onToy;
    std::vector<std::string> heard;
    EventToken first = 0;
    // The listener removes itself and then goes on using its captures, so the event must keep the
    // callable alive until the call returns. The token is captured by reference because it is
    // assigned only after Subscribe returns.
    first = onToy.Subscribe([&](int n) {
        heard.push_back("first " + std::to_string(n));
        onToy.Unsubscribe(first);
        onToy.Subscribe([&](int m) { heard.push_back("late " + std::to_string(m)); });
    });
    onToy.Subscribe([&](int) { throw std::runtime_error("listener broke"); });
    onToy.Subscribe([&](int n) { heard.push_back("third " + std::to_string(n)); });
    onToy.Invoke(1);
    // "late" was added during this round and is not part of it, and the exception from the second
    // listener does not keep the third from running.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "third 1"}));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "listener broke"));
    heard.clear();
    onToy.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"third 2", "late 2"}));

    Event<> empty;
    empty.Invoke();  // nobody listening: nothing happens
    EXPECT_EQ(empty.Count(), 0u);
}

TEST_F(SceneGraphTest, AListenerWhoseOwnerIsDestroyedIsNotCalled) {
    Event<> onEnd;
    GameObject* owner = GameObject::Create("Card");
    int calls = 0;
    onEnd.Subscribe(owner, [&] { ++calls; });
    onEnd.Invoke();
    Object::Destroy(owner);
    engine->Frame();
    onEnd.Invoke();
    EXPECT_EQ(calls, 1);
    // The entry itself is gone, not merely skipped.
    EXPECT_EQ(onEnd.Count(), 0u);
}

TEST_F(SceneGraphTest, RandomRangesAndSeed) {
    std::vector<int> first;
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);

    std::set<int> ints;
    // With 2000 draws, the chance of missing a tail of width 0.01 is about 0.99 to the power 2000,
    // or two in a billion, and the seed above makes the sequence repeatable.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        ints.insert(Random::Range(-2, 2));
        // So narrow a range holds under a thousand distinct floats, so rounding can land on the
        // upper end. That is why the float check allows it, whereas the integer range excludes its
        // own.
        const float f = Random::Range(1.0f, 1.0001f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 1.0001f);
        const float v = Random::Value();
        sawLow = sawLow || v < 0.01f;
        sawHigh = sawHigh || v > 0.99f;
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1}));  // the upper end never comes out
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower end instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_FLOAT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST_F(SceneGraphTest, LogLevelsKeepTheirContextObject) {
    GameObject* go = GameObject::Create("LevelController");
    Log::Info("level started", go);
    Log::Warning("few moves left");
    // Passes a component instead of the object; the entry still carries the name of the object it
    // belongs to.
    Log::Error("no toys", go->transform);
    ASSERT_EQ(log->Entries().size(), 3u);
    EXPECT_EQ(log->Count(LogLevel::Info), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Entries()[0].context, "LevelController");
    EXPECT_EQ(log->Entries()[1].context, "");
    EXPECT_EQ(log->Entries()[2].context, "LevelController");
    // The text was logged, but as a warning: the search must respect the level.
    EXPECT_FALSE(log->Contains(LogLevel::Error, "few moves"));
}

TEST_F(SceneGraphTest, TargetFrameRateIsASetting) {
    EXPECT_EQ(engine->TargetFrameRate(), -1);
    engine->SetTargetFrameRate(60);
    EXPECT_EQ(engine->TargetFrameRate(), 60);
}

// Activity is remembered between questions, so every way of changing it
// must be seen by objects further down, asked before and after.
TEST_F(SceneGraphTest, ActivityFollowsEveryAncestorChange) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform);
    GameObject* leaf = GameObject::Create("Leaf", mid->transform);
    GameObject* shelf = GameObject::Create("Shelf");
    // Its rope is left unset, which does no harm here: the test runs no frame, so Update is not
    // called.
    Claw* claw = leaf->AddComponent<Claw>();
    // Also asks the question once before the first change, so that there is a remembered answer
    // that could go stale.
    ASSERT_TRUE(claw->IsActiveAndEnabled());

    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // The steps build on one another, so their order is part of the test. The leaf goes inactive
    // when its parent moves under the shelf only because the step before switched the shelf off,
    // and moving to the top revives it only because its parent was just switched off.
    const std::vector<Step> steps = {
        {"grandparent off", [&] { root->SetActive(false); }, false},
        {"grandparent on", [&] { root->SetActive(true); }, true},
        {"shelf off, leaf untouched", [&] { shelf->SetActive(false); }, true},
        {"moved under the inactive shelf", [&] { mid->transform->SetParent(shelf->transform); }, false},
        {"shelf on", [&] { shelf->SetActive(true); }, true},
        {"parent off", [&] { mid->SetActive(false); }, false},
        {"moved out to the top", [&] { leaf->transform->SetParent(nullptr); }, true},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(leaf->ActiveInHierarchy(), s.leafActive) << s.what;
        EXPECT_EQ(claw->IsActiveAndEnabled(), s.leafActive) << s.what;
    }
}
