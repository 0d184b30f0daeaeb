// The shipped pits and toys as a player meets them: every toy can be caught
// and delivered, and a toy dropped over the prize catcher is counted.
#include <algorithm>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/Rope.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Outline.h"
#include "engine/scene/Screen.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawController.h"
#include "game/claw/CollectorController.h"
#include "game/claw/RopeLengthController.h"
#include "game/claw/SelectionController.h"
#include "game/claw/SphereController.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"

using namespace engine;

namespace {

class LevelContentTest : public testing_support::EngineTest {
protected:
    // The main scene playing the given stored level (the pits take turns).
    void Play(int storedLevel) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
        SLS::Data().Game.Level.SetValue(storedLevel);
        Seconds(2.0f);  // start-up, the pit filled and settled
        level = LevelController::Instance.Get();
        ASSERT_NE(level, nullptr);
        claw = level->GetComponentInChildren<ClawController>();
        ASSERT_NE(claw, nullptr);
        level->OnToyCatched.Subscribe([this](const std::string& name) { caught.push_back(name); });
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine->Frame();
    }
    Vector3 Catcher() const { return claw->prizeCatcher->Position(); }

    LevelController* level = nullptr;
    ClawController* claw = nullptr;
    std::vector<std::string> caught;
};

TEST_F(LevelContentTest, AToyDroppedOverThePrizeCatcherFallsThroughAndIsCounted) {
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        caught.clear();
        Restart();
        Play(pit);
        auto toys = GameObject::FindGameObjectsWithTag("Toy");
        ASSERT_FALSE(toys.empty());
        GameObject* toy = toys.front();
        const std::string name = toy->name;
        const int before = level->toysAmount;
        // Where the claw opens at the end of a carry: over the catcher, below the hanging claw.
        auto* body = toy->GetComponent<Rigidbody>();
        body->SetPosition(Vector3(Catcher().x, 1.6f, Catcher().z));
        body->SetVelocity(Vector3(0));
        Seconds(3.0f);
        ASSERT_EQ(caught.size(), 1u);
        EXPECT_EQ(caught[0], name);
        EXPECT_EQ(level->toysAmount, before - 1);
    }
}

// Each of the table's toys, alone under the centred claw, is gripped, lifted,
// carried and delivered by one catch.
TEST_F(LevelContentTest, EveryToyCanBeCaughtWithOneWellAimedCatch) {
    const char* names[] = {"Duck", "Bear", "Bunny", "Frog", "Cat", "Penguin", "Octopus", "Dino"};
    for (const char* toyName : names) {
        SCOPED_TRACE(toyName);
        caught.clear();
        Restart();
        Play(0);
        for (GameObject* t : GameObject::FindGameObjectsWithTag("Toy")) Object::Destroy(t);
        for (SphereController* s : engine->FindObjectsOfType<SphereController>()) Object::Destroy(s->gameObject);
        Seconds(0.1f);
        TemplateRef tmpl = engine->System<ContentSystem>().LoadTemplate(std::string("All Toys/") + toyName);
        ASSERT_TRUE(tmpl);
        const Vector3 over = claw->transform->Position();
        GameObject* toy = Instantiate(tmpl, Vector3(over.x, 0.4f, over.z), math::Euler(0, 30, 0), level->transform);
        toy->tag = "Toy";
        toy->transform->SetLocalScale(toy->transform->LocalScale() * 0.5f);
        const std::string name = toy->name;  // the toy is gone once it has been caught
        Seconds(1.0f);
        claw->CatchToy();
        ASSERT_TRUE(claw->IsCatching());
        for (int i = 0; i < 20 * 60 && claw->IsCatching(); ++i) engine->Frame();
        EXPECT_FALSE(claw->IsCatching());
        Seconds(2.5f);
        EXPECT_EQ(caught, std::vector<std::string>{name});
    }
}

// Toys dropped over the chute anywhere inside its walls, alone or two at a
// time, are each counted once, and none is left lying in the chute.
TEST_F(LevelContentTest, EveryToyDroppedIntoTheChuteIsCountedOnce) {
    struct Drop {
        const char* what;
        std::vector<Vector3> offsets;  // from the chute's middle, one per toy
        float apart;                   // seconds between the toys
    };
    const Drop drops[] = {
        {"in the middle", {{0, 0, 0}}, 0},
        {"off-centre right", {{0.3f, 0, 0}}, 0},
        {"off-centre left", {{-0.3f, 0, 0}}, 0},
        {"against the right wall", {{0.36f, 0, 0}}, 0},
        {"against the left wall", {{-0.36f, 0, 0}}, 0},
        {"towards the front", {{0, 0, -0.33f}}, 0},
        {"towards the back", {{0, 0, 0.33f}}, 0},
        {"into a corner", {{0.3f, 0, 0.3f}}, 0},
        {"two side by side", {{-0.25f, 0, 0}, {0.25f, 0, 0}}, 0},
        {"two one after the other", {{0.2f, 0, 0.1f}, {-0.2f, 0, -0.1f}}, 0.35f},
        {"two on top of each other", {{0, 0, 0}, {0.05f, 0.45f, 0}}, 0},
    };
    const char* toyNames[] = {"Duck", "Bear", "Dino", "Octopus"};
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        caught.clear();
        Restart();
        Play(pit);
        auto* chute = level->GetComponentInChildren<CollectorController>();
        ASSERT_NE(chute, nullptr);
        const Vector3 middle = chute->transform->Position();
        level->toysAmount = 1000;  // the level goes on: a won level counts no more toys
        int k = 0;
        for (const Drop& d : drops) {
            SCOPED_TRACE(d.what);
            caught.clear();
            std::vector<std::string> names;
            for (const Vector3& o : d.offsets) {
                const std::string toyName = toyNames[k++ % 4];
                TemplateRef tmpl = engine->System<ContentSystem>().LoadTemplate("All Toys/" + toyName);
                ASSERT_TRUE(tmpl);
                // Released where the claw opens: over the catcher, below the hanging claw.
                GameObject* toy = Instantiate(tmpl, Vector3(middle.x + o.x, 1.6f + o.y, middle.z + o.z),
                                              math::Euler(0, 35.0f * k, 0), level->transform);
                toy->name = toyName + "(Clone)";
                toy->tag = "Toy";
                toy->transform->SetLocalScale(toy->transform->LocalScale() * 0.5f);
                names.push_back(toy->name);
                if (d.apart > 0) Seconds(d.apart);
            }
            Seconds(3.0f);
            std::sort(names.begin(), names.end());
            std::vector<std::string> got = caught;
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, names);
            EXPECT_TRUE(chute->ToysInside().empty());
            Seconds(1.0f);  // the gates close again
        }
    }
}

// From its highest to its lowest, wherever the limits let the holder go and
// over the chute, the claw stays inside a phone-shaped screen.
TEST_F(LevelContentTest, TheCameraKeepsTheClawsWholePathOnScreen) {
    Screen::SetSize(720, 1280);
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        Restart();
        Screen::SetSize(720, 1280);
        Play(pit);
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        const float top = claw->clawHolder->transform->Position().y + 0.25f;  // the carriage
        const float bottom = 0.3f;                                            // the claw down in the pile
        const float spread = 0.3f;                                            // the open fingers
        std::vector<Vector3> path;
        for (float x : {claw->boundaryX_Left, claw->boundaryX_Right, Catcher().x})
            for (float z : {claw->boundaryZ_Forward, claw->boundaryZ_Back, Catcher().z})
                for (float y : {top, bottom})
                    for (float dx : {-spread, spread}) path.push_back({x + dx, y, z});
        for (const Vector3& p : path) {
            const Vector3 at = camera->WorldToScreenPoint(p);
            EXPECT_GT(at.z, 0.0f);
            EXPECT_GE(at.x, 0.0f) << p.x << " " << p.y << " " << p.z;
            EXPECT_LE(at.x, 720.0f) << p.x << " " << p.y << " " << p.z;
            EXPECT_GE(at.y, 0.0f) << p.x << " " << p.y << " " << p.z;
            EXPECT_LE(at.y, 1280.0f) << p.x << " " << p.y << " " << p.z;
        }
    }
}

// Steered over the toy lying highest, the claw highlights it: the toy it
// would come down on.
TEST_F(LevelContentTest, TheToyUnderTheClawIsHighlighted) {
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        Restart();
        Play(pit);
        Seconds(2.0f);
        GameObject* top = nullptr;
        for (GameObject* t : GameObject::FindGameObjectsWithTag("Toy"))
            if (t->transform->Position().z > 0.4f && (!top || t->transform->Position().y > top->transform->Position().y)) top = t;
        ASSERT_NE(top, nullptr);
        const Vector3 p = top->transform->Position();
        Transform* holder = claw->clawHolder->transform;
        holder->SetPosition(Vector3(p.x, holder->Position().y, p.z));
        Seconds(1.0f);  // the claw swings still under the holder
        auto* outline = top->GetComponent<Outline>();
        ASSERT_NE(outline, nullptr);
        EXPECT_TRUE(outline->IsEnabled());
        int lit = 0;
        for (GameObject* t : GameObject::FindGameObjectsWithTag("Toy"))
            if (auto* o = t->GetComponent<Outline>(); o && o->IsEnabled()) ++lit;
        EXPECT_EQ(lit, 1);
    }
}

// The decorative rope keys and the selection ray work on their own objects,
// never on the claw's rope, and the selection hangs under the claw.
TEST_F(LevelContentTest, PropsAreWiredBesideTheClawNotIntoIt) {
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        Restart();
        Play(pit);
        auto* ropeKeys = level->GetComponentInChildren<RopeLengthController>();
        ASSERT_NE(ropeKeys, nullptr);
        EXPECT_NE(ropeKeys->rope.Get(), claw->rope.Get());
        auto* selection = level->GetComponentInChildren<SelectionController>();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->transform->Parent(), claw->transform);
        EXPECT_TRUE(claw->clawAnimator);
    }
}

// A player who learnt the first pit finds the catch button, and the chute, on
// the same side of every pit.
TEST_F(LevelContentTest, TheCatchButtonAndTheChuteStandOnTheSameSideInEveryPit) {
    for (int pit = 0; pit < 3; ++pit) {
        SCOPED_TRACE("pit " + std::to_string(pit));
        Restart();
        Play(pit);
        CatchToyButton* button = level->GetComponentInChildren<CatchToyButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_LT(button->transform->Position().x, 0.0f) << "the catch button on the left";
        EXPECT_GT(Catcher().x, 0.0f) << "the chute on the right";
    }
}

}  // namespace
