// The same game at any frame rate: the shipped pit and claw, and the bot,
// played with frames of 1/15, 1/30, 1/60 and 1/120 s.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/Rope.h"
#include "engine/ui/Joystick.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/claw/ClawController.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/level/LevelController.h"
#include "game/level/ToysGenerator.h"

using namespace engine;

namespace {

const int kRates[] = {15, 30, 60, 120};
const char* kToys[] = {"Duck", "Bear", "Bunny", "Frog", "Cat", "Penguin", "Octopus", "Dino"};

class FrameRateTest : public testing_support::EngineTest {
protected:
    EngineSettings MakeSettings() override {
        EngineSettings s = EngineTest::MakeSettings();
        s.headlessStep = 1.0 / fps;
        s.seed = seed;
        return s;
    }
    // A fresh game: nothing stored from the last run.
    void PlayAt(int rate) {
        fps = rate;
        engine.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Restart();
    }
    // Whole frames: every duration used here is a whole number of them at every rate.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * fps)); i < n; ++i) engine->Frame();
    }
    // A fixed pit: the shipped candy pit with its spheres, and one of each toy
    // dropped onto it at set spots when it is made, so no frame decides anything.
    void MakePit() {
        GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>();  // a catch pays into the store
        GameObject* root = Instantiate(engine->System<ContentSystem>().LoadTemplate("Levels/CandyPit"));
        ASSERT_NE(root, nullptr);
        root->GetComponentInChildren<ToysGenerator>()->SetEnabled(false);
        toys.clear();
        for (int i = 0; i < 8; ++i) {
            TemplateRef t = engine->System<ContentSystem>().LoadTemplate(std::string("All Toys/") + kToys[i]);
            const Vector3 at(-0.9f + 0.6f * (i % 4), 1.2f, 0.6f + 0.8f * (i / 4));
            GameObject* toy = Instantiate(t, at, math::Euler(0, 40.0f * i, 0), root->transform);
            toy->name = std::string(kToys[i]) + "(Clone)";
            toy->tag = "Toy";
            toy->transform->SetLocalScale(toy->transform->LocalScale() * 0.5f);
            toys.push_back(toy);
        }
        level = LevelController::Instance.Get();
        claw = root->GetComponentInChildren<ClawController>();
        ASSERT_NE(claw, nullptr);
        caught.clear();
        level->OnToyCatched.Subscribe([this](const std::string& name) { caught.push_back(name); });
    }

    int fps = 60;
    uint64_t seed = 12345;
    std::vector<GameObject*> toys;
    LevelController* level = nullptr;
    ClawController* claw = nullptr;
    std::vector<std::string> caught;
};

struct CatchResult {
    float depth = 0;      // rope length when the claw closed
    std::string held;     // first body the grip took
    Vector3 released{0};  // holder where the claw opened
    std::vector<Vector3> glide;  // holder after the release, every 1/15 s of game time
    std::vector<std::string> caught;
};

TEST_F(FrameRateTest, TheCatchCycleReachesTheSameDepthAndDeliversTheSameToyAtEveryRate) {
    // Toys that lie clear of their neighbours at these spots: the penguin
    // rests against the octopus, and which of the two the grip takes first
    // turns on the last bits of the float maths, which differ between the
    // desktop and the web build.
    for (int target : {0, 3, 6}) {
        std::vector<CatchResult> results;
        for (int rate : kRates) {
            PlayAt(rate);
            MakePit();
            Seconds(2.0);  // toys and spheres settle
            const Vector3 toy = toys[target]->transform->Position();
            Transform* holder = claw->clawHolder->transform;
            holder->SetPosition(Vector3(toy.x, holder->Position().y, toy.z));
            Seconds(1.0);
            claw->CatchToy();
            ASSERT_TRUE(claw->IsCatching());
            CatchResult r;
            bool closed = false, opened = false;
            for (int i = 0; i < 20 * rate && claw->IsCatching(); ++i) {
                engine->Frame();
                const bool open = claw->clawAnimator->GetBool("ClawStatus");
                if (!closed && !open) {
                    closed = true;
                    r.depth = claw->rope->RestLength();
                }
                if (closed && open && !opened) {
                    opened = true;
                    r.released = holder->Position();
                }
                // Frames every rate shares: game time a whole number of fifteenths.
                if (opened && engine->GetTime().frameCount * 15 % rate == 0) r.glide.push_back(holder->Position());
                auto held = engine->System<PhysicsWorld>().GrippedBodies("claw");
                if (r.held.empty() && !held.empty()) r.held = held.front()->gameObject->name;
            }
            ASSERT_FALSE(claw->IsCatching()) << rate;
            Seconds(3.0);  // the toy falls through the collector
            r.caught = caught;
            results.push_back(r);
        }
        const CatchResult& at60 = results[2];
        EXPECT_EQ(at60.held, toys.empty() ? "" : std::string(kToys[target]) + "(Clone)");
        EXPECT_EQ(at60.caught, std::vector<std::string>{std::string(kToys[target]) + "(Clone)"})
            << "held " << at60.held << ", released at " << at60.released.x << " " << at60.released.z;
        for (size_t i = 0; i < results.size(); ++i) {
            SCOPED_TRACE(std::string(kToys[target]) + " at " + std::to_string(kRates[i]) + " fps");
            EXPECT_NEAR(results[i].depth, at60.depth, 0.021f);  // within one physics step of rope
            EXPECT_EQ(results[i].held, at60.held);
            EXPECT_EQ(results[i].caught, at60.caught);
            EXPECT_NEAR(results[i].released.x, at60.released.x, 0.01f);
            EXPECT_NEAR(results[i].released.z, at60.released.z, 0.01f);
            // The glide back over the pit follows game time too.
            ASSERT_NEAR(static_cast<double>(results[i].glide.size()), static_cast<double>(at60.glide.size()), 1.0);
            for (size_t k = 1; k + 1 < std::min(results[i].glide.size(), at60.glide.size()); ++k) {
                EXPECT_NEAR(results[i].glide[k].x, at60.glide[k].x, 0.02f) << k;
                EXPECT_NEAR(results[i].glide[k].z, at60.glide[k].z, 0.02f) << k;
            }
        }
    }
}

// A steady deflection for 0.4 s moves the holder the same way at every rate:
// speed x time, not speed x frames.
TEST_F(FrameRateTest, SteeringCoversTheSameDistancePerSecondAtEveryRate) {
    for (int rate : kRates) {
        SCOPED_TRACE(std::to_string(rate) + " fps");
        PlayAt(rate);
        MakePit();
        Seconds(1.0);
        Transform* holder = claw->clawHolder->transform;
        const Vector3 from = holder->Position();
        claw->joystick->SetAxes(0.6f, 0.8f);
        Seconds(0.4);
        claw->joystick->SetAxes(0, 0);
        const Vector3 moved = holder->Position() - from;
        EXPECT_NEAR(moved.x, claw->clawHolderSpeed * 0.6f * 0.4f, 1e-4);
        EXPECT_NEAR(moved.z, claw->clawHolderSpeed * 0.8f * 0.4f, 1e-4);
        EXPECT_FLOAT_EQ(moved.y, 0.0f);
    }
}

// The bot at the controls of the shipped game plays level 1 to its end at
// every rate, and wins it in at least half of four seeds.
TEST_F(FrameRateTest, TheBotWinsTheFirstLevelInHalfTheSeedsAtEveryRate) {
    for (int rate : kRates) {
        int won = 0;
        for (uint64_t s = 1; s <= 4; ++s) {
            SCOPED_TRACE(std::to_string(rate) + " fps, seed " + std::to_string(s));
            seed = s;
            PlayAt(rate);
            ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
            auto* bot = GameObject::Create("Autoplay")->AddComponent<AutoplayBot>();
            bot->levelsToPlay = 1;
            bot->quitWhenDone = false;
            std::vector<std::string> lines;
            bot->output = [&lines](const std::string& line) { lines.push_back(line); };
            for (int i = 0; i < 120 * rate && !bot->Finished(); ++i) engine->Frame();
            ASSERT_TRUE(bot->Finished());
            ASSERT_FALSE(lines.empty());
            std::string first;
            for (const std::string& line : lines)
                if (first.empty() && line.rfind("level 1: ", 0) == 0) first = line;
            EXPECT_FALSE(first.empty()) << lines.front();
            EXPECT_EQ(bot->report.unfinishedCycles, 0);
            won += first.rfind("level 1: won, ", 0) == 0;
        }
        EXPECT_GE(won, 2) << rate << " fps";
    }
}

}  // namespace
