#include "PhysicsFixtures.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

struct Pose {
    Vector3 p;
    Quaternion q;
    bool operator==(const Pose& o) const { return p == o.p && q == o.q; }
};

class DeterminismTest : public PhysicsTest {
protected:
    std::vector<Pose> RunPit(uint64_t seed) {
        Restart();
        Random::InitState(seed);
        std::vector<GameObject*> bodies = BuildPit(40, 60);
        engine->RunSeconds(10);
        std::vector<Pose> poses;
        for (GameObject* g : bodies) poses.push_back({g->transform->Position(), g->transform->Rotation()});
        return poses;
    }
};

}  // namespace

// The same content, seed and inputs give exactly the same poses.
TEST_F(DeterminismTest, TenSecondPitRepeatsExactly) {
    const auto first = RunPit(7);
    const auto second = RunPit(7);
    ASSERT_EQ(first.size(), 100u);
    EXPECT_TRUE(first == second);
    // The pit really moved: another seed ends elsewhere, and everything has fallen in.
    EXPECT_FALSE(first == RunPit(8));
    for (const Pose& p : first) {
        EXPECT_LT(p.p.y, 1.5f);
        EXPECT_LT(std::fabs(p.p.x), 2.6f);
    }
}
