// The world values a transform keeps between reads must be the ones its
// chain of parents gives now, after every kind of change along the chain.
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The chain's matrix from the local values alone, as if nothing were kept.
glm::mat4 ComputedToWorld(const Transform* t) {
    // Scale applies first, then rotation, then translation. The results are compared for exact
    // equality, so the order of the multiplications matters down to the rounding.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->LocalPosition()) * glm::mat4_cast(t->LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t->LocalScale());
    return t->Parent() ? ComputedToWorld(t->Parent()) * local : local;
}

// Normalizes at each level below the top, and a top transform's local rotation is returned as it
// is. Normalizing only once at the end could round differently and fail the exact comparison.
Quaternion ComputedRotation(const Transform* t) {
    return t->Parent() ? glm::normalize(ComputedRotation(t->Parent()) * t->LocalRotation()) : t->LocalRotation();
}

// Compares without a tolerance: a kept value must be the very number a fresh computation gives,
// not one that drifted near it.
void ExpectMatches(const Transform* t, const std::string& who) {
    SCOPED_TRACE(who);
    const glm::mat4 want = ComputedToWorld(t);
    const glm::mat4 got = t->LocalToWorldMatrix();
    const glm::mat4 gotInverse = t->WorldToLocalMatrix();
    const glm::mat4 wantInverse = glm::inverse(want);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(got[c][r], want[c][r]) << "column " << c << " row " << r;
            EXPECT_EQ(gotInverse[c][r], wantInverse[c][r]) << "inverse, column " << c << " row " << r;
        }
    const Quaternion q = t->Rotation(), wq = ComputedRotation(t);
    EXPECT_EQ(q.w, wq.w);
    EXPECT_EQ(q.x, wq.x);
    EXPECT_EQ(q.y, wq.y);
    EXPECT_EQ(q.z, wq.z);
    const Vector3 p = t->Position();
    // The w of 1 lets the parent's translation act on the point. At the top there is no parent and
    // the local position is already the world position.
    const Vector3 wp = t->Parent() ? Vector3(ComputedToWorld(t->Parent()) * glm::vec4(t->LocalPosition(), 1.0f))
                                   : t->LocalPosition();
    EXPECT_EQ(p.x, wp.x);
    EXPECT_EQ(p.y, wp.y);
    EXPECT_EQ(p.z, wp.z);
}

using TransformCacheTest = testing_support::EngineTest;

}  // namespace

TEST_F(TransformCacheTest, KeptWorldValuesFollowEveryChangeAlongTheChain) {
    Transform* root = GameObject::Create("Root")->transform;
    Transform* mid = GameObject::Create("Mid", root)->transform;
    Transform* leaf = GameObject::Create("Leaf", mid)->transform;
    Transform* other = GameObject::Create("Other")->transform;
    root->SetLocalPosition({1, 2, 3});
    mid->SetLocalPosition({0, -1, 0.5f});
    leaf->SetLocalPosition({0.25f, 0, 2});
    other->SetLocalPosition({-4, 0, 1});
    // A turned parent makes the later re-parenting harder: to keep its world placement, the middle
    // one needs new local values.
    other->SetLocalEulerAngles({0, 90, 0});
    const std::vector<Transform*> all{root, mid, leaf, other};

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters, since each change builds on those before it. The root is translated while
    // the leaf hangs directly under it and the middle one stands at the top, so only the leaf
    // should follow. Then the leaf goes back under the middle one, whose last move it must follow.
    const std::vector<Change> changes{
        {"nothing changed", [] {}},
        {"root moved", [&] { root->SetLocalPosition({-2, 5, 1}); }},
        {"middle turned", [&] { mid->SetLocalEulerAngles({30, 45, -10}); }},
        {"root scaled", [&] { root->SetLocalScale({2, 0.5f, 1.5f}); }},
        {"leaf moved in world space", [&] { leaf->SetPosition({3, 3, 3}); }},
        {"leaf turned in world space", [&] { leaf->SetRotation(math::Euler({0, -60, 15})); }},
        {"middle scaled", [&] { mid->SetLocalScale({1, 3, 1}); }},
        {"middle re-parented, world kept", [&] { mid->SetParent(other); }},
        {"other turned after the re-parenting", [&] { other->Rotate({0, 1, 0}, 25.0f); }},
        {"leaf re-parented to the root, local kept", [&] { leaf->SetParent(root, false); }},
        {"middle taken out to the top", [&] { mid->SetParent(nullptr); }},
        {"root translated along its axes", [&] { root->Translate({0, 0, 1}); }},
        {"leaf placed under the middle again", [&] { leaf->SetParent(mid); }},
        {"middle placed and turned at once", [&] { mid->SetPositionAndRotation({7, 0, -2}, math::Euler({90, 0, 0})); }},
    };
    for (const Change& change : changes) {
        // Read everything first, so each value is kept from before the change.
        for (Transform* t : all) (void)t->LocalToWorldMatrix(), (void)t->WorldToLocalMatrix(), (void)t->Rotation();
        change.apply();
        // All four are checked, including those the change should leave alone.
        for (Transform* t : all) ExpectMatches(t, std::string(change.what) + ": " + t->gameObject->name);
    }
}

TEST_F(TransformCacheTest, AnObjectCreatedUnderAMovedParentStartsFromTheParentAsItIsNow) {
    Transform* root = GameObject::Create("Root")->transform;
    root->SetLocalPosition({1, 0, 0});
    (void)root->LocalToWorldMatrix();
    // The root's matrix was read just before, so the child is created under a parent that already
    // holds a kept value.
    Transform* child = GameObject::Create("Child", root)->transform;
    ExpectMatches(child, "new child");
    // The check above has read the child's values, so moving the parent must now make the child
    // give up what it kept.
    root->SetLocalPosition({0, 4, 0});
    ExpectMatches(child, "parent moved");
    // A plain number, independent of the helpers above: the child has no offset of its own, so it
    // sits where the root is.
    EXPECT_EQ(child->Position(), Vector3(0, 4, 0));
}
