/*
 * Checks the moment when one level replaces another, by a win and by a restart. A provider holds
 * two small templates built from JSON, and the GameC's NextLevel and RestartLevel make it create
 * the new copy at once, while the old one lives on until the frame ends. LevelController::Instance
 * must already point to the new copy in between.
 */
#include <memory>
#include <string>

#include "LevelPlayFixture.h"
#include "engine/content/ObjectTemplate.h"
#include "game/core/LevelsController.h"
#include "game/core/PrefabLevelsProvider.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

// A level whose controller shows its moves on a label.
TemplateRef LevelTemplate(const std::string& name) {
    auto t = std::make_shared<ObjectTemplate>();
    t->resourcePath = "Levels/" + name;
    t->file = name + ".json";
    // The label paths begin with the level's own name, so the name is spliced in there too and
    // each template refers to its own children.
    t->root = nlohmann::json::parse(R"({"name": ")" + name + R"(",
        "components": [{"type": "LevelController", "movesText": ")" + name + R"(/Moves#Text",
                        "toysText": ")" + name + R"(/Toys#Text"}],
        "children": [{"name": "Moves", "components": [{"type": "Text", "text": "-"}]},
                     {"name": "Toys", "components": [{"type": "Text"}]}]})");
    return t;
}

class LevelHandOverTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        // The start-up frames are held back so that the provider and its levels are in place
        // before anything runs.
        StartGame(0, true, false);
        GameObject* go = GameObject::Create("LevelsController");
        provider = go->AddComponent<PrefabLevelsProvider>();
        provider->levels = {LevelTemplate("Pit"), LevelTemplate("Cave")};
        go->AddComponent<LevelsController>();
        engine->RunFrames(3);  // init, level 0 loaded and started
    }
    GameObject* CurrentLevelObject() { return LevelController::Instance ? LevelController::Instance->gameObject : nullptr; }
    std::string MovesLabel() { return LevelController::Instance->movesText->text; }

    PrefabLevelsProvider* provider = nullptr;
};

TEST_F(LevelHandOverTest, TheNextLevelsControllerTakesOverAtOnce) {
    ASSERT_TRUE(CurrentLevelObject());
    EXPECT_EQ(CurrentLevelObject()->name, "Pit(Clone)");
    EXPECT_EQ(MovesLabel(), "3");
    // A Ref turns false when its object is destroyed, so it can still be tested after the frame,
    // which a plain pointer could not.
    Ref<LevelController> old = LevelController::Instance;
    game->LevelEnd(true);
    game->NextLevel();
    // Both levels exist until the end of this frame; the new one is in use.
    EXPECT_TRUE(old);
    EXPECT_EQ(CurrentLevelObject(), provider->currentLevel.Get());
    EXPECT_EQ(CurrentLevelObject()->name, "Cave(Clone)");
    engine->Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(MovesLabel(), "0");  // the second row's moves
    // No goal toys were counted, so one toy out wins. The second true shows that the game
    // controller accepts an end again after NextLevel.
    LevelController::Instance->ToyCount(false);
    EXPECT_EQ(ends, (std::vector<bool>{true, true}));
}

TEST_F(LevelHandOverTest, ARestartHandsOverToTheFreshCopy) {
    Ref<LevelController> old = LevelController::Instance;
    LevelController::Instance->CatchToy();
    game->LevelEnd(false);
    game->RestartLevel();
    // Both copies come from one template and share a name, so only the pointers tell them apart.
    // They are compared while the old copy still exists.
    EXPECT_NE(LevelController::Instance.Get(), old.Get());
    EXPECT_EQ(CurrentLevelObject()->name, "Pit(Clone)");
    engine->Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(MovesLabel(), "3");  // a fresh count, not the old one's 2
    // The destruction at the frame's end must have struck the old copy alone.
    EXPECT_FALSE(CurrentLevelObject()->IsDestroyPending());
}

}  // namespace
