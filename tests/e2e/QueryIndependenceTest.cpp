// Physics queries only read: the shipped game played by the bot with a fixed
// seed ends with every body exactly where it ends without them, however many
// rays and overlaps each frame asks in between.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/claw/ClawController.h"
#include "game/core/AnalyticsHelperTestAccess.h"

using namespace engine;

namespace {

// Asks what lies below and around the claw, and across the pit, at every
// step of the frame: before and after the physics ticks and after the routines.
class QueryStorm : public Component {
public:
    void FixedUpdate() override { Ask(); }
    void Update() override { Ask(); }
    void LateUpdate() override { Ask(); }

private:
    void Ask() {
        ClawController* claw = Engine::Current().FindObjectOfType<ClawController>();
        const Vector3 at = claw ? claw->transform->Position() : Vector3(0, 3, 0);
        RaycastHit hit;
        Physics::Raycast(at, {0, -1, 0}, hit);
        Physics::Raycast(at + Vector3(0.3f, 0, -0.2f), {0, -1, 0.1f}, hit, Physics::Infinity, Physics::AllLayers,
                         QueryTriggers::Ignore);
        Physics::OverlapSphere(at + Vector3(0, -1.5f, 0), 0.8f);
        Physics::OverlapSphere({0, 0.5f, 0}, 2.5f);
    }
};

struct Outcome {
    std::vector<std::string> lines;
    std::vector<uint32_t> poseBits;  // every body's position and rotation, bit for bit
};

}  // namespace

class QueryIndependenceTest : public testing_support::EngineTest {
protected:
    // Plays `frames` frames, or, with none given, until two levels have ended
    // (setting `frames` to the count played).
    Outcome Play(bool storm, int& frames) {
        // Both games start from a fresh install.
        engine.reset();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove_all(entry.path());
        Restart();
        AnalyticsHelperTestAccess::ResetSession();
        Outcome out;
        EXPECT_TRUE(SceneManager::LoadSceneNow(0).empty());
        auto* bot = GameObject::Create("Autoplay")->AddComponent<AutoplayBot>();
        bot->output = [&out](const std::string& line) { out.lines.push_back(line); };
        if (storm) GameObject::Create("Storm")->AddComponent<QueryStorm>();
        const bool untilTwoEnds = frames == 0;
        for (int i = 0; untilTwoEnds ? out.lines.size() < 2 && i < 240 * 60 : i < frames; ++i) {
            engine->Frame();
            if (untilTwoEnds) frames = i + 1;
        }
        for (Rigidbody* rb : engine->FindObjectsOfType<Rigidbody>()) {
            const Vector3 p = rb->transform->Position();
            const Quaternion q = rb->transform->Rotation();
            for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
                uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                out.poseBits.push_back(bits);
            }
        }
        return out;
    }
};

TEST_F(QueryIndependenceTest, ExtraQueriesEveryFrameLeaveTheSeededGameUnchanged) {
    int frames = 0;
    const Outcome quiet = Play(false, frames);
    const Outcome asked = Play(true, frames);
    ASSERT_EQ(quiet.lines.size(), 2u) << "the bot ended two levels in " << frames << " frames";
    ASSERT_GT(quiet.poseBits.size(), 7u * 10);
    EXPECT_EQ(asked.lines, quiet.lines);
    EXPECT_EQ(asked.poseBits, quiet.poseBits);
}
