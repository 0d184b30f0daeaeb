/*
 * Pins down small helpers for colours, vectors, rounding and object activation. The value helpers
 * are called on temporaries and compared by result, and rounding runs from a table. The activation
 * test needs the engine fixture because it creates real game objects.
 */
#include "game/util/Extensions.h"

#include "TestHarness.h"
#include "engine/core/Engine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

TEST(ExtensionsTest, WithAlphaReplacesOnlyTheAlpha) {
    EXPECT_EQ(Extensions::WithAlpha(Color(0.1f, 0.2f, 0.3f, 0.4f), 0.9f), Color(0.1f, 0.2f, 0.3f, 0.9f));
}

TEST(ExtensionsTest, AbsIsComponentWise) {
    EXPECT_EQ(Extensions::Abs(Vector2(-1.5f, 2)), Vector2(1.5f, 2));
    EXPECT_EQ(Extensions::Abs(Vector3(3, -0.0f, -4)), Vector3(3, 0, 4));
}

TEST(ExtensionsTest, WithReplacesOneComponent) {
    EXPECT_EQ(Extensions::WithY(Vector3(1, 2, 3), 9), Vector3(1, 9, 3));
    EXPECT_EQ(Extensions::WithZ(Vector3(1, 2, 3), 9), Vector3(1, 2, 9));
    EXPECT_EQ(Extensions::WithX(Vector2(1, 2), 9), Vector2(9, 2));
}

struct RoundCase {
    float x;
    int floor, ceil, round;
};

class ExtensionsRoundingTest : public ::testing::TestWithParam<RoundCase> {};

// One input goes through all three conversions, so a row shows how they differ for the same
// number.
TEST_P(ExtensionsRoundingTest, ToInt) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Extensions::FloorToInt(c.x), c.floor);
    EXPECT_EQ(Extensions::CeilToInt(c.x), c.ceil);
    EXPECT_EQ(Extensions::RoundToInt(c.x), c.round);
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Floor goes
// towards negative infinity, so -1.7 gives -2, where a plain int cast would give -1.
INSTANTIATE_TEST_SUITE_P(Cases, ExtensionsRoundingTest,
                         ::testing::Values(RoundCase{2.5f, 2, 3, 2}, RoundCase{3.5f, 3, 4, 4}, RoundCase{-2.5f, -3, -2, -2},
                                           RoundCase{1.2f, 1, 2, 1}, RoundCase{-1.7f, -2, -1, -2}));

class ExtensionsObjectTest : public EngineTest {};

TEST_F(ExtensionsObjectTest, SetActiveAndInactiveActOnTheObjectOfAComponent) {
    GameObject* go = GameObject::Create("Item");
    Component* c = go->AddComponent<Component>();
    Extensions::SetInactive(c);
    EXPECT_FALSE(go->ActiveSelf());
    Extensions::SetActive(c);
    EXPECT_TRUE(go->ActiveSelf());
    Extensions::SetInactive(go);
    EXPECT_FALSE(go->ActiveSelf());
    Extensions::SetActive(go);
    EXPECT_TRUE(go->ActiveSelf());
    // The cast gives the null a Component type, matching the calls made with c above; a null
    // component must throw.
    EXPECT_THROW(Extensions::SetActive(static_cast<Component*>(nullptr)), MissingReference);
}

}  // namespace
