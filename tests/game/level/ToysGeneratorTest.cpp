/*
 * Checks how toys are placed into a level from its table row, and by the manual command. StartGame
 * picks the row, MakeLevel and MakeGenerator set up the objects, and running frames lets the
 * generator place its toys one after another. The tests then read the toys back as children of the
 * level object, and the goal count from the level controller. MakeGenerator needs levelRoot, so a
 * level object has to exist before it is called.
 */
#include <map>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Time.h"
#include "game/level/ToysGenerator.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

class ToysGeneratorTest : public LevelPlayTest {
protected:
    // Markers: x from -2 to 3, z from 4 (back) to -1 (forward); the generator
    // at height 5 under the level object.
    ToysGenerator* MakeGenerator() {
        // Markers hang under the level object, as the toys do, but their names lack the "(Clone)"
        // by which Toys picks out its results.
        auto marker = [this](const char* name, Vector3 p) {
            GameObject* g = GameObject::Create(name, levelRoot->transform);
            g->transform->SetPosition(p);
            return g->transform;
        };
        GameObject* go = GameObject::Create("Generator", levelRoot->transform);
        go->transform->SetPosition({0, 5, 0});
        // The markers are assigned after AddComponent but before the first frame, so they are in
        // place when the timed placing begins.
        auto* gen = go->AddComponent<ToysGenerator>();
        gen->clawBoundaryX_Left = marker("Left", {-2, 0, 0});
        gen->clawBoundaryX_Right = marker("Right", {3, 0, 0});
        gen->clawBoundaryZ_Back = marker("Back", {0, 0, 4});
        gen->clawBoundaryZ_Forward = marker("Forward", {0, 0, -1});
        return gen;
    }
    std::vector<GameObject*> Toys() {
        std::vector<GameObject*> r;
        // Looks at direct children of the level object only, in the order they were added.
        for (Transform* c : levelRoot->transform->Children())
            if (c->gameObject->name.find("(Clone)") != std::string::npos) r.push_back(c->gameObject);
        return r;
    }
    // Names of the toys in order of creation, with the game time each appeared.
    std::vector<std::pair<std::string, double>> RunAndWatch(double seconds) {
        std::vector<std::pair<std::string, double>> seen;
        const double until = Time::GameTime() + seconds;
        // Steps one frame at a time, so each recorded time is exact to within a frame.
        while (Time::GameTime() < until) {
            engine->Frame();
            auto toys = Toys();
            // The number already seen serves as the index of the first new toy. This holds only
            // while toys are neither removed nor reordered during the run.
            for (size_t i = seen.size(); i < toys.size(); ++i) seen.push_back({toys[i]->name, Time::GameTime()});
        }
        return seen;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> r;
        for (auto* t : Toys()) r.push_back(t->name);
        return r;
    }
};

TEST_F(ToysGeneratorTest, PlacesEachEntryInRowOrderATenthOfASecondApart) {
    StartGame(0);  // ToyA x3 goal, ToyB x2
    MakeLevel(false);
    MakeGenerator();
    // Five toys a tenth apart need 0.4 seconds after the first, so one second leaves room to
    // spare.
    auto seen = RunAndWatch(1.0);
    ASSERT_EQ(seen.size(), 5u);
    const std::vector<std::string> expected{"ToyA(Clone)", "ToyA(Clone)", "ToyA(Clone)", "ToyB(Clone)", "ToyB(Clone)"};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i]);
        if (i > 0) {
            // A toy can only appear on a frame, so the gap may be off by one frame of 1/60 second.
            EXPECT_NEAR(seen[i].second - seen[i - 1].second, 0.1, 1.0 / 60 + 1e-6);
        }
    }
    // Only ToyA's three are goals; ToyB's two are placed but not counted.
    EXPECT_EQ(level->toysAmount, 3);
    EXPECT_EQ(toysText->text, "Toys: 3");
}

TEST_F(ToysGeneratorTest, ToysAreTaggedHalvedAndInsideTheShrunkMarkersAtTheGeneratorsHeight) {
    StartGame(1);  // nine toys
    MakeLevel(false);
    MakeGenerator();
    // Nine toys need about 0.8 seconds of placing.
    engine->RunSeconds(1.5);
    auto toys = Toys();
    ASSERT_EQ(toys.size(), 9u);
    for (GameObject* t : toys) {
        EXPECT_EQ(t->tag, "Toy");
        EXPECT_EQ(t->transform->Parent(), levelRoot->transform);
        EXPECT_NEAR(t->transform->LocalScale().x, 1.0f, 1e-5);  // the template's 2, halved
        EXPECT_NEAR(t->transform->LocalScale().z, 1.0f, 1e-5);
    }
    // Positions as placed: the bodies fall afterwards, so read them at once.
    Restart();
    StartGame(1);
    MakeLevel(false);
    ToysGenerator* gen = MakeGenerator();
    (void)gen;
    // The bounds start inverted, so the first toy read sets both ends.
    float minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    // Ninety frames at 1/60 second match the 1.5 seconds above. Reading after each frame catches a
    // toy while it is still at its starting height.
    for (int f = 0; f < 90; ++f) {
        engine->Frame();
        for (GameObject* t : Toys()) {
            if (t->transform->Position().y < 5.0f - 1e-4f) continue;  // already falling
            const Vector3 p = t->transform->Position();
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
    }
    // The markers at -2 and 3 in x, and -1 and 4 in z, are each pulled in by 0.5: x runs from -1.5
    // to 2.5 and z from -0.5 to 3.5.
    EXPECT_GE(minX, -1.5f);
    EXPECT_LE(maxX, 2.5f);
    EXPECT_GE(minZ, -0.5f);
    EXPECT_LE(maxZ, 3.5f);
}

TEST_F(ToysGeneratorTest, OnlyAnExactTrueFlagCountsAndRepeatedNamesArePlacedInTurn) {
    StartGame(3);  // ToyA x1 TRUE, ToyA x2 TRUE, ToyC x1 "true"
    MakeLevel(false);
    MakeGenerator();
    engine->RunSeconds(1.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ToyA(Clone)", "ToyA(Clone)", "ToyA(Clone)", "ToyC(Clone)"}));
    // 1 + 2 from the two ToyA entries; the lower-case "true" leaves ToyC out of the count though
    // it is still placed.
    EXPECT_EQ(level->toysAmount, 3);
}

TEST_F(ToysGeneratorTest, ARowWithoutGoalsLeavesTheToyLabelAlone) {
    StartGame(2);  // ToyB x2
    MakeLevel(false);
    MakeGenerator();
    engine->RunSeconds(1.0);
    EXPECT_EQ(Toys().size(), 2u);
    // The text the label had before the generator ran, not "Toys: 0".
    EXPECT_EQ(toysText->text, "toys");
}

// One row that goes wrong: the table row to play, the toys expected in order, the goal count
// expected from them, and the error to look for.
struct StopCase {
    int level;
    std::vector<std::string> placed;
    int goals;
    std::string error;
};

// Adds the parameter to the fixture above, so the plain tests there do not run once per case.
class ToysGeneratorStopTest : public ToysGeneratorTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ToysGeneratorStopTest, ABadEntryStopsThePlacingAndKeepsWhatWasPlaced) {
    const StopCase& c = GetParam();
    StartGame(c.level);
    MakeLevel(false);
    MakeGenerator();
    engine->RunSeconds(1.0);
    EXPECT_EQ(Names(), c.placed);
    // Goals placed before the bad entry stay counted.
    EXPECT_EQ(level->toysAmount, c.goals);
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.error)) << c.error;
}

// Row 4 places two toys before the count 'x' stops it, and row 5 places one before the unknown
// name. Row 6 fails at its first entry, so nothing is placed and the goal count stays 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, ToysGeneratorStopTest,
    ::testing::Values(StopCase{4, {"ToyA(Clone)", "ToyA(Clone)"}, 2, "the count 'x' of toy 'ToyA' is not a whole number"},
                      StopCase{5, {"ToyA(Clone)"}, 1, "no toy template 'All Toys/NoSuchToy'"},
                      // A name from the table never reaches past the resources folder.
                      StopCase{6, {}, 0, "no toy template 'All Toys/../../Outside'"}));

TEST_F(ToysGeneratorTest, WithoutALevelTableNothingIsPlaced) {
    StartGame(0, false);
    MakeLevel(false);
    MakeGenerator();
    engine->RunSeconds(0.5);
    EXPECT_TRUE(Toys().empty());
    EXPECT_EQ(level->toysAmount, 0);
}

TEST_F(ToysGeneratorTest, GoalToysWithoutALevelControllerStayUncounted) {
    StartGame(0);
    // A plain object stands in for the level: toys still get a parent, but there is no controller
    // to add the goals to.
    levelRoot = GameObject::Create("Level");
    MakeGenerator();
    engine->RunSeconds(1.0);
    EXPECT_EQ(Toys().size(), 5u);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ToysGeneratorTest, TheManualCommandPlacesUntaggedToysAroundTheGenerator) {
    // With no table the generator places nothing by itself, so the toys found below come from the
    // command.
    StartGame(0, false);
    MakeLevel(false);
    ToysGenerator* gen = MakeGenerator();
    auto& content = Engine::Current().System<ContentSystem>();
    gen->toys = {content.LoadTemplate("All Toys/ToyB"), content.LoadTemplate("All Toys/ToyC")};
    gen->toysNumber = 6;
    // No frame runs between this call and the checks: the command places its toys at once, without
    // the tenth of a second between them, and they have not begun to fall.
    gen->GenerateToys();
    auto toys = Toys();
    ASSERT_EQ(toys.size(), 6u);
    for (GameObject* t : toys) {
        EXPECT_NE(t->tag, "Toy");
        // The template's own scale of 2, which the timed placing would have halved.
        EXPECT_NEAR(t->transform->LocalScale().x, 2.0f, 1e-5);
        const Vector3 p = t->transform->Position();
        // Spread around the generator at x 0, z 0: up to 1 to either side and up to 2 in depth,
        // whatever the markers say.
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.z), 2.0f);
        EXPECT_FLOAT_EQ(p.y, 5.0f);
    }
    EXPECT_EQ(level->toysAmount, 0);
    // Counts exact matches; six toys must still give one message, since it is logged per command
    // and not per toy.
    int messages = 0;
    for (auto& e : log->Entries()) messages += e.message == "Generate Toy";
    EXPECT_EQ(messages, 1);
}

TEST_F(ToysGeneratorTest, TheManualCommandWithAnEmptyListStopsWithAnError) {
    StartGame(0, false);
    MakeLevel(false);
    ToysGenerator* gen = MakeGenerator();
    gen->toysNumber = 2;
    gen->GenerateToys();
    EXPECT_TRUE(Toys().empty());
    // The message comes even when the command then fails, so it does not show that toys were
    // placed.
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Generate Toy"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "toys list is empty"));
}

}  // namespace
