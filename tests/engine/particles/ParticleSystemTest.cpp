/*
 * Builds particle systems from small JSON documents, as content does, runs the engine for a known
 * time and compares particle counts, positions and start values with figures worked out by hand.
 * Build() checks the document, loads it into the active scene and returns the component, which has
 * already started playing. Frames(n) then advances time in steps of a sixtieth of a second, so 30
 * frames are half a second. Tests that need a clean engine or another frame length call Restart()
 * or engine->Frame(seconds) themselves.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Splices the fields in after "type" and a comma, so they must be a non-empty list of JSON members
// without outer braces; an empty string would leave a trailing comma, which the parser rejects.
std::string Scene(const std::string& fields) {
    return R"({"objects": [{"name": "Effect", "components": [{"type": "ParticleSystem", )" + fields + "}]}]}";
}

class ParticleSystemTest : public EngineTest {
protected:
    // Validates the document without building anything, so it also serves the tests that expect
    // errors.
    std::vector<ContentError> Check(const std::string& fields) {
        return ContentLoader::CheckDocument(nlohmann::json::parse(Scene(fields)), "test.scene.json", false);
    }
    // Adds one more "Effect" object to the active scene on each call. The scene owns the returned
    // component, so the pointer must not be used after Restart().
    ParticleSystem* Build(const std::string& fields) {
        auto errors = Check(fields);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].Message());
        auto roots = ContentLoader::BuildScene(nlohmann::json::parse(Scene(fields)), "test.scene.json",
                                               engine->ActiveScene());
        return roots.front()->GetComponent<ParticleSystem>();
    }
    void Frames(int n) { engine->RunFrames(n); }
};

}  // namespace

TEST_F(ParticleSystemTest, BurstsAndRateFillTheCycle) {
    auto* ps = Build(R"("duration": 0.95, "looping": false, "rateOverTime": 10, "startLifetime": 10,
                        "bursts": [{"time": 0, "count": 5}, {"time": 0.4, "count": 3}])");
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 5);  // the time-zero burst shows at once
    struct Step { int frames; int count; bool emitting; };
    // At 0.25 s the rate has added 2 to the first 5, making 7. At 0.55 s it has added 5 and the
    // second burst 3, making 13. The cycle ends at 0.95 s, after the ninth particle at 0.9 s, so
    // the total stops at 5 + 3 + 9 = 17. Lifetimes of 10 s keep deaths out of the count.
    const Step steps[] = {{15, 7, true}, {18, 13, true}, {30, 17, false}, {30, 17, false}};
    for (const auto& s : steps) {
        Frames(s.frames);
        EXPECT_EQ(ps->ParticleCount(), s.count) << "at " << ps->CycleTime();
        EXPECT_EQ(ps->IsEmitting(), s.emitting);
    }
    EXPECT_TRUE(ps->IsPlaying());  // its particles still fly
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstsEveryCycle) {
    auto* ps = Build(R"("duration": 0.5, "looping": true, "rateOverTime": 0, "startLifetime": 10,
                        "bursts": [{"time": 0, "count": 4}])");
    Frames(72);  // 1.2 s: cycles began at 0, 0.5 and 1.0
    // Three bursts of 4, none of them dead yet with a lifetime of 10 s.
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemEnds) {
    auto* ps = Build(R"("duration": 0.1, "looping": false, "rateOverTime": 0, "startLifetime": [0.2, 0.3],
                        "bursts": [{"time": 0, "count": 10}])");
    // 11 frames are 0.18 s, short of the shortest lifetime of 0.2 s; 10 more make 0.35 s, past the
    // longest of 0.3 s.
    Frames(11);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Frames(10);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();  // and plays again from the start
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesRunOutOrClearsThem) {
    auto* ps = Build(R"("rateOverTime": 60, "startLifetime": 0.5)");
    Frames(20);
    const int flying = ps->ParticleCount();
    EXPECT_GT(flying, 10);
    ps->Stop();
    // Unlike a cycle that has run its course, an explicit stop ends IsPlaying() at once, even with
    // particles in the air.
    EXPECT_FALSE(ps->IsPlaying());
    // 32 frames are 0.53 s, so just those born in the first 0.03 s are gone.
    Frames(12);  // the oldest pass their half second
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_LT(ps->ParticleCount(), flying);
    Frames(30);
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->Play();
    Frames(10);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    auto* ps = Build(R"("rateOverTime": 0, "startSpeed": 0, "gravityModifier": 1, "startLifetime": 5,
                        "shape": "Box", "shapeBoxSize": [0, 0, 0], "bursts": [{"time": 0, "count": 1}])");
    Frames(60);
    ASSERT_EQ(ps->ParticleCount(), 1);
    // One second of fall from rest is 4.905 units. The tolerance leaves room for stepwise
    // integration, which at 60 steps can be off by about 9.81 / 120 = 0.08.
    EXPECT_NEAR(ps->WorldPosition(ps->Particles()[0]).y, -0.5f * 9.81f, 0.15f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheObjectsForwardAxis) {
    auto* ps = Build(R"("rateOverTime": 0, "startSpeed": 2, "startLifetime": 5, "shape": "Cone",
                        "shapeRadius": 0, "shapeAngle": 0, "bursts": [{"time": 0, "count": 3}])");
    // The burst went off during Build(), before this move. Its particles still end up at the new
    // place because they are kept in the object's space and WorldPosition() applies the current
    // transform.
    ps->transform->SetPosition({0, 1, 0});
    ps->transform->SetEulerAngles({0, 90, 0});  // forward is now +x
    Frames(30);
    for (const auto& p : ps->Particles()) {
        Vector3 w = ps->WorldPosition(p);
        // Half a second at speed 2 is 1 unit along +x; with radius and angle zero the three
        // particles share one path.
        EXPECT_NEAR(w.x, 1, 1e-3);
        EXPECT_NEAR(w.y, 1, 1e-3);
        EXPECT_NEAR(w.z, 0, 1e-3);
    }
}

TEST_F(ParticleSystemTest, ShapesKeepStartPositionsInsideTheirVolume) {
    struct Case { const char* shape; Vector3 limit; };
    // Largest distance from the centre per axis: a box 2 wide reaches 1 to each side, and the cone
    // starts its particles on a flat disc, so z is 0.
    const Case cases[] = {{R"("shape": "Sphere", "shapeRadius": 0.5)", {0.5f, 0.5f, 0.5f}},
                          {R"("shape": "Box", "shapeBoxSize": [2, 0.2, 0])", {1, 0.1f, 0}},
                          {R"("shape": "Cone", "shapeRadius": 0.3)", {0.3f, 0.3f, 0}}};
    for (const auto& c : cases) {
        auto* ps = Build(std::string(R"("rateOverTime": 0, "startSpeed": 0, "startLifetime": 5,
                                        "bursts": [{"time": 0, "count": 200}], )") + c.shape);
        float spread = 0;
        // No frame has run, so these are still the start positions.
        for (const auto& p : ps->Particles()) {
            EXPECT_LE(std::abs(p.position.x), c.limit.x + 1e-4f) << c.shape;
            EXPECT_LE(std::abs(p.position.y), c.limit.y + 1e-4f) << c.shape;
            EXPECT_LE(std::abs(p.position.z), c.limit.z + 1e-4f) << c.shape;
            EXPECT_LE(glm::length(p.position), glm::length(c.limit) + 1e-4f) << c.shape;
            spread = std::max(spread, std::abs(p.position.x));
        }
        // Particles all sitting at the centre would pass the limits above.
        EXPECT_GT(spread, c.limit.x * 0.5f) << c.shape;  // they do spread out
    }
}

TEST_F(ParticleSystemTest, StartValuesComeFromTheirRanges) {
    auto* ps = Build(R"("rateOverTime": 0, "startSize": [0.1, 0.2], "startSpeed": [1, 3], "startLifetime": 5,
                        "startColor": [[1, 0, 0], [0, 0, 1]], "bursts": [{"time": 0, "count": 100}])");
    float smallest = 1, largest = 0;
    for (const auto& p : ps->Particles()) {
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.2f);
        EXPECT_GE(glm::length(p.velocity), 1 - 1e-4f);
        EXPECT_LE(glm::length(p.velocity), 3 + 1e-4f);
        // Red and blue must come from one shared blend: a quarter of the way gives 0.75 + 0.25 =
        // 1, while separate draws per channel would not add up to 1.
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-4);
        smallest = std::min(smallest, p.size);
        largest = std::max(largest, p.size);
    }
    // A hundred draws from 0.1 to 0.2 should come near both ends; a fixed size would fail one of
    // these.
    EXPECT_LT(smallest, 0.13f);
    EXPECT_GT(largest, 0.17f);
}

TEST_F(ParticleSystemTest, ACopyFromATemplatePlaysWhereItIsCreated) {
    auto tmpl = std::make_shared<ObjectTemplate>();
    tmpl->resourcePath = "Effects/Sparkles";
    tmpl->file = "Effects/Sparkles.json";
    tmpl->root = nlohmann::json::parse(R"({"name": "Sparkles", "components": [{"type": "ParticleSystem",
        "looping": false, "duration": 0.5, "rateOverTime": 0, "startSpeed": 1, "startLifetime": 1,
        "simulationSpace": "World", "shape": "Sphere", "shapeRadius": 0.1, "stopAction": "Destroy",
        "bursts": [{"time": 0, "count": 8}]}]})");
    ASSERT_TRUE(ContentLoader::CheckDocument(nlohmann::json{{"objects", {tmpl->root}}}, tmpl->file, false).empty());
    // In world space particles do not follow the object, so the copy has to be in place before its
    // first burst, or the distances measured from (3, 0, 0) below would be wrong.
    GameObject* copy = Instantiate(tmpl, Vector3(3, 0, 0), Quaternion(1, 0, 0, 0));
    auto* ps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(copy->name, "Sparkles(Clone)");
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 8);
    Frames(30);
    // Half a second at speed 1 covers 0.5, and the start point may lie up to 0.1 from the centre.
    for (const auto& p : ps->Particles()) EXPECT_NEAR(glm::length(ps->WorldPosition(p) - Vector3(3, 0, 0)), 0.5f, 0.11f);
    // Its stop action removes it once its last particle is gone.
    Ref<GameObject> ref(copy);
    // 70 frames in all are 1.17 s, past the lifetime of 1 s. The copy and ps pointers dangle once
    // the object goes, so the check asks the Ref.
    Frames(40);
    EXPECT_FALSE(ref);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    const std::string fields = R"("rateOverTime": 30, "shape": "Sphere", "startSpeed": [1, 4], "gravityModifier": 0.5)";
    auto run = [&] {
        auto* ps = Build(fields);
        Frames(45);
        // Copies the positions, since Restart() takes the system away before the comparison.
        std::vector<Vector3> out;
        for (const auto& p : ps->Particles()) out.push_back(p.position);
        return out;
    };
    auto first = run();
    Restart();
    auto second = run();
    ASSERT_FALSE(first.empty());
    // Exact equality, order included: the same seed and the same steps must repeat to the last
    // bit.
    EXPECT_EQ(first, second);
}

TEST_F(ParticleSystemTest, BadSettingsAreNamedInTheContentCheck) {
    struct Case { const char* fields; const char* fragment; };
    const Case cases[] = {
        {R"("bursts": [{"time": 0, "count": -2}])", "whole \"count\" of zero or more"},
        {R"("bursts": [{"time": 0}])", "\"count\""},
        {R"("startLifetime": [2, 1])", "min is above its max"},
        {R"("startSpeed": "fast")", "expected a number or [min, max]"},
        {R"("shape": "Cylinder")", "unknown value \"Cylinder\""},
        {R"("startColor": [[1, 0, 0], "blue"])", "second colour"},
    };
    for (const auto& c : cases) {
        auto errors = Check(std::string(R"("looping": true, )") + c.fields);
        // Exactly one error: a single mistake must not set off follow-up messages.
        ASSERT_EQ(errors.size(), 1u) << c.fields;
        EXPECT_NE(errors[0].Message().find(c.fragment), std::string::npos) << errors[0].Message();
        // The message must also name the object that holds the bad setting.
        EXPECT_NE(errors[0].Message().find("Effect"), std::string::npos) << errors[0].Message();
    }
}

// The same effect over the same second, cut into long or short frames: the
// same number of particles, at the same heights.
TEST_F(ParticleSystemTest, AnEffectLooksTheSameAtAnyFrameRate) {
    std::vector<std::vector<float>> heights;
    for (int fps : {15, 60, 120}) {
        Restart();
        auto* ps = Build(R"("rateOverTime": 27.5, "startSpeed": 2, "gravityModifier": 1, "startLifetime": 3,
                            "shape": "Cone", "shapeRadius": 0, "shapeAngle": 0, "bursts": [{"time": 0, "count": 1}])");
        // Turning by -90 degrees about x takes the forward axis +z to +y.
        ps->transform->SetLocalEulerAngles({-90, 0, 0});  // the cone points up
        // As many frames as the rate, each 1 / fps long, so every run covers one second.
        for (int i = 0; i < fps; ++i) engine->Frame(1.0 / fps);
        std::vector<float> h;
        for (const Particle& p : ps->Particles()) h.push_back(ps->WorldPosition(p).y);
        // Compares by rank, whatever order the system stores them in. The lowest comes first,
        // which is the oldest: after one second it is at -2.905, while the next, about 0.04 s
        // younger, is near -2.63.
        std::sort(h.begin(), h.end());
        heights.push_back(h);
    }
    ASSERT_EQ(heights[0].size(), 28u);  // the burst and 27.5 a second
    for (size_t r = 1; r < heights.size(); ++r) {
        ASSERT_EQ(heights[r].size(), heights[0].size()) << r;
        // At 15 fps plain stepwise integration would be off by about 9.81 / 30 = 0.33, so this
        // tolerance demands motion that does not depend on the step, and particles born inside a
        // frame must be moved by the rest of that frame.
        for (size_t i = 0; i < heights[0].size(); ++i) EXPECT_NEAR(heights[r][i], heights[0][i], 1e-3) << r << " " << i;
    }
    // The burst's particle, thrown up at 2 units a second for a second.
    EXPECT_NEAR(heights[0].front(), 2.0f - 0.5f * 9.81f, 1e-3);
}
