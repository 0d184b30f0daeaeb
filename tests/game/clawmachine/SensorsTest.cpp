/*
 * Drops spheres through a trigger box and checks what the prize catcher pays. The fixture wires
 * the catcher to a coin effect and to the machine's manager, then runs a frame; each test drops
 * bodies from above, simulates 1.5 seconds and compares the coin count with the 10 the machine
 * starts with.
 */
#include "MachineFixture.h"
#include "engine/content/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/clawmachine/Item_ClawMachine.h"
#include "game/clawmachine/PrizeCatcher_ClawMachine.h"

using namespace machine_fixture;

namespace {

class ChuteTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m = std::make_unique<Machine>();
        GameObject* chute = GameObject::Create("Chute");
        auto* box = chute->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 0.4f, 1};
        GameObject* fx = GameObject::Create("Coins", chute->transform);
        effect = fx->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        effect->looping = false;
        effect->Stop(true);  // it started when added
        catcher = chute->AddComponent<clawmachine::PrizeCatcher_ClawMachine>();
        catcher->coinExplosion = effect;
        catcher->managerClawMachine = m->manager;
        engine->Frame();
    }
    // Puts a sphere of radius 0.1 at height 1.5, above a box whose top is 0.2 over its centre, so
    // it falls about 1.2 before touching. The value is used only when prize is true.
    GameObject* Drop(const std::string& name, int value, bool prize) {
        GameObject* g = GameObject::Create(name);
        g->transform->SetPosition({0, 1.5f, 0});
        g->AddComponent<SphereCollider>()->radius = 0.1f;
        g->AddComponent<Rigidbody>();
        if (prize) g->AddComponent<clawmachine::Item_ClawMachine>()->value = value;
        return g;
    }
    std::unique_ptr<Machine> m;
    ParticleSystem* effect = nullptr;
    clawmachine::PrizeCatcher_ClawMachine* catcher = nullptr;
};

// A prize falling in pays its value once, plays the coin effect and goes away,
// in free play too.
TEST_F(ChuteTest, PrizePaysItsValue) {
    m->manager->freePlay = true;
    // A Ref tests false once its object is destroyed, which is how the test sees the prize go.
    Ref<GameObject> prize = Drop("Duck", 5, true);
    engine->RunSeconds(1.5);
    EXPECT_EQ(m->manager->playerCoins, 15);
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_FALSE(prize);
    // The label is compared only after a further frame, while the coin count is already checked
    // before it.
    engine->Frame();
    EXPECT_EQ(m->label->text, "15");
}

// Anything without a prize component falls through and pays nothing.
TEST_F(ChuteTest, OtherBodiesAreIgnored) {
    Ref<GameObject> stone = Drop("Stone", 0, false);
    engine->RunSeconds(1.5);
    EXPECT_EQ(m->manager->playerCoins, 10);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_TRUE(stone);
}

// Two prizes in one frame pay both.
TEST_F(ChuteTest, EachPrizePays) {
    Drop("A", 2, true);
    // The offset puts the centres about 0.42 apart, more than the two radii together (0.2), so the
    // spheres do not collide, yet 0.3 stays inside the box's half width of 0.5. The sum is 10 + 2
    // + 3 = 15.
    Drop("B", 3, true)->transform->SetPosition({0.3f, 1.5f, 0.3f});
    engine->RunSeconds(1.5);
    EXPECT_EQ(m->manager->playerCoins, 15);
}

}  // namespace
