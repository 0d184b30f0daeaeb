/*
 * Checks what sphere overlaps and rays report, and how soon they notice a changed scene.
 * OverlapSphere and Raycast are expected to see edits made since the last step, while
 * RaycastAsStepped answers from the state that step left. The last table repeats one ray over a
 * sleeping world, disturbs the world in one of several ways and expects both kinds of ray to agree
 * after the next ticks.
 */
#include "PhysicsFixtures.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_fixtures;

namespace {
// Keeps the order of the query result, so comparing the names checks the order as well as the
// content.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> r;
    for (auto* c : cs) r.push_back(c->gameObject->name);
    return r;
}
}  // namespace

class OverlapTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since objects are created right after it.
        PhysicsTest::SetUp();
        Box("Wall", {0, 0, 0}, {1, 1, 1});
        // Spans x from 0.5 to 1.1, so a sphere of radius 0.8 at the origin reaches it. The toy,
        // from -1.1 to -0.7, is reached on the other side, and Far begins only at 9.5.
        Ball("Zone", {0.8f, 0, 0}, 0.3f, true);
        GameObject* toy = Box("Toy", {-0.9f, 0, 0}, {0.4f, 0.4f, 0.4f});
        toy->layer = 5;
        // Without gravity the toy stays in reach of the query even in tests that run ticks.
        Body(toy, 1, false, false);
        Box("Far", {10, 0, 0}, {1, 1, 1});
    }
};

// All layers and triggers by default, in the order the colliders came into being.
TEST_F(OverlapTest, FindsEverythingTouchingTheSphere) {
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.8f)), (std::vector<std::string>{"Wall", "Zone", "Toy"}));
}

TEST_F(OverlapTest, LayerMaskAndTriggerOptionFilter) {
    // Clears only bit 5, the toy's layer, and leaves the other bits set.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.8f, ~(1 << 5))), (std::vector<std::string>{"Wall", "Zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.8f, Physics::AllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Wall", "Toy"}));
}

TEST_F(OverlapTest, EmptySpaceAndMovedObjects) {
    EXPECT_TRUE(Physics::OverlapSphere({5, 5, 5}, 0.5f).empty());
    // The query sees a transform moved since the last step.
    GameObject::Find("Far")->transform->SetPosition({5, 5, 5});
    EXPECT_EQ(Names(Physics::OverlapSphere({5, 5, 5}, 0.5f)), (std::vector<std::string>{"Far"}));
}

// Between two steps, queries still see colliders that came, went or were
// moved by a parent, with nothing else in the world moving.
TEST_F(OverlapTest, QueriesBetweenStepsSeeCollidersComeAndGo) {
    Ticks(*engine, 3);
    // Asking while the place is empty matters: the next query must not repeat this empty answer
    // once the new box exists.
    EXPECT_TRUE(Physics::OverlapSphere({5, 5, 5}, 0.5f).empty());
    GameObject* late = Box("Late", {5, 5, 5}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(Names(Physics::OverlapSphere({5, 5, 5}, 0.5f)), (std::vector<std::string>{"Late"}));
    late->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({5, 5, 5}, 0.5f).empty());
    GameObject* holder = GameObject::Create("Holder");
    GameObject::Find("Far")->transform->SetParent(holder->transform);
    // Far sits at x = 10 under a holder at the origin, so moving the holder by -5, 5, 5 brings it
    // to 5, 5, 5 without touching Far's own transform.
    holder->transform->SetPosition({-5, 5, 5});
    EXPECT_EQ(Names(Physics::OverlapSphere({5, 5, 5}, 0.5f)), (std::vector<std::string>{"Far"}));
}

TEST_F(PhysicsTest, RaycastReturnsNearestHitWithTransformPointAndNormal) {
    Box("Low", {0, 0, 0}, {2, 1, 2});
    GameObject* high = Box("High", {0, 3, 0}, {2, 1, 2});
    RaycastHit hit;
    // The ray passes through both boxes; the nearer surface is the top of High at 3 + 0.5 = 3.5,
    // which is 10 - 3.5 = 6.5 away.
    ASSERT_TRUE(Physics::Raycast({0.2f, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform, high->transform);
    EXPECT_EQ(hit.collider->gameObject, high);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Upwards there is nothing to hit, and below a length limit of 5 ends the ray before the
    // surface at 6.5.
    EXPECT_FALSE(Physics::Raycast({0.2f, 10, 0}, {0, 1, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0.2f, 10, 0}, {0, -1, 0}, hit, 5.0f));
}

TEST_F(PhysicsTest, RaycastSkipsIgnoredLayerAndReachesFarObjects) {
    GameObject* ignored = Box("Ignored", {0, 0, 5}, {1, 1, 1});
    // Layer 2 is left out of the default mask; the later call with AllLayers brings it back and
    // then meets this nearer box.
    ignored->layer = 2;
    GameObject* far = Box("Far", {0, 0, 900}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform, far->transform);
    // The near face lies at 900 - 0.5. The tolerance is wider than elsewhere because float
    // rounding grows with distance.
    EXPECT_NEAR(hit.distance, 899.5f, 0.05f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.transform, ignored->transform);
}

// A compound body reports the child collider the ray struck.
TEST_F(PhysicsTest, RaycastNamesTheChildColliderOfACompound) {
    GameObject* root = GameObject::Create("Crate");
    // The body is on the root, which has no collider itself. A hit must therefore name the child
    // in its transform and the root's body in its rigidbody.
    Body(root, 1, true);
    Box("Lid", {0, 1, 0}, {1, 0.2f, 1}, root->transform);
    GameObject* side = Box("Side", {2, 0, 0}, {0.2f, 1, 1}, root->transform);
    RaycastHit hit;
    // At x = 2 the ray misses the lid, which ends at 0.5, and strikes the side, which spans 1.9 to
    // 2.1.
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform, side->transform);
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
}

// The ray asked every frame sees the world as the last step left it; the
// next step brings a box moved by code along. The ordinary ray sees it at once.
TEST_F(PhysicsTest, RaycastAsSteppedSeesTheWorldOfTheLastStep) {
    GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1});
    Ticks(*engine, 1);
    // Moves are 3 units and the box is 1 wide, so a ray aimed at the old place cannot touch the
    // box at the new one.
    box->transform->SetPosition({3, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastAsStepped({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform, box->transform);
    EXPECT_FALSE(Physics::RaycastAsStepped({3, 5, 0}, {0, -1, 0}, hit));
    Ticks(*engine, 1);
    EXPECT_FALSE(Physics::RaycastAsStepped({0, 5, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(Physics::RaycastAsStepped({3, 5, 0}, {0, -1, 0}, hit));
    box->transform->SetPosition({6, 0, 0});
    ASSERT_TRUE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform, box->transform);
}

// A ray asked again over a world at rest is answered from memory; each way
// the world can change in between makes it look again.
enum class Change { Destroyed, MovedByTransform, MovedAsBody, PushedAndStepped, LayerIgnored, CoveredByNewBox, Reparented };

struct RayChangeCase {
    const char* name;
    Change change;
    // Name of the object that the unchanged ray must strike after the change.
    const char* hitAfter;
};

class RayAfterChangeTable : public PhysicsTest, public ::testing::WithParamInterface<RayChangeCase> {};

TEST_P(RayAfterChangeTable, TheSameRayAskedAgainSeesTheChange) {
    Floor();
    GameObject* crate = Box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = Body(crate);
    Ticks(*engine, 150);
    // The crate has to sleep first, because an awake world could make the ray look again for that
    // reason alone.
    ASSERT_TRUE(rb->IsSleeping());
    const Vector3 from(0, 5, 0), down(0, -1, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, down, hit));
    ASSERT_EQ(hit.transform, crate->transform);
    // A tick between two equal rays lets the second be asked of a world that was stepped but did
    // not change, before the real change comes.
    Ticks(*engine, 1);
    ASSERT_TRUE(Physics::Raycast(from, down, hit));
    ASSERT_EQ(hit.transform, crate->transform);
    switch (GetParam().change) {
    case Change::Destroyed: Object::Destroy(crate); break;
    case Change::MovedByTransform: crate->transform->SetPosition({3, 0.25f, 0}); break;
    case Change::MovedAsBody: rb->SetPosition({3, 0.25f, 0}); break;
    // Only a speed is set here, so the crate leaves the ray's path during the ticks that follow;
    // its half width of 0.25 is all it must clear.
    case Change::PushedAndStepped: rb->SetVelocity({20, 0, 0}); break;
    case Change::LayerIgnored: crate->layer = 2; break;
    // The lid's top is at 1.05, above the crate's top at 0.5, so the ray meets it first although
    // the crate has not moved.
    case Change::CoveredByNewBox: Box("Lid", {0, 1, 0}, {1, 0.1f, 1}); break;
    case Change::Reparented: {
        GameObject* holder = GameObject::Create("Holder");
        holder->transform->SetPosition({3, 0, 0});
        // With false the local position is kept, so the holder's offset is added and the crate
        // jumps from x = 0 to x = 3.
        crate->transform->SetParent(holder->transform, false);
        break;
    }
    }
    // The pushed crate needs 0.4 s to slide away. The other changes take one tick, which also
    // brings them into the world that RaycastAsStepped reads.
    Ticks(*engine, GetParam().change == Change::PushedAndStepped ? 20 : 1);
    ASSERT_TRUE(Physics::Raycast(from, down, hit));
    EXPECT_EQ(hit.collider->gameObject->name, GetParam().hitAfter);
    ASSERT_TRUE(Physics::RaycastAsStepped(from, down, hit));
    EXPECT_EQ(hit.collider->gameObject->name, GetParam().hitAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RayAfterChangeTable,
    ::testing::Values(RayChangeCase{"Destroyed", Change::Destroyed, "Floor"},
                      RayChangeCase{"MovedByTransform", Change::MovedByTransform, "Floor"},
                      RayChangeCase{"MovedAsBody", Change::MovedAsBody, "Floor"},
                      RayChangeCase{"PushedAndStepped", Change::PushedAndStepped, "Floor"},
                      RayChangeCase{"LayerIgnored", Change::LayerIgnored, "Floor"},
                      RayChangeCase{"CoveredByNewBox", Change::CoveredByNewBox, "Lid"},
                      RayChangeCase{"Reparented", Change::Reparented, "Floor"}),
    [](const auto& info) { return std::string(info.param.name); });
