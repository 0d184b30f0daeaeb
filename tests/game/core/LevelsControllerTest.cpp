/*
 * Checks how LevelsController turns a level number into a loaded level with a template provider,
 * with a custom one and with none. The fixture creates the save system and a GameC, and MakeLoader
 * adds a provider and the controller and records the loading and loaded events in order. A load
 * comes either from a direct LoadLevel call or, once two frames have run, from GameC's level
 * starts, which the controller follows. Tests that run frames therefore have to count them.
 */
#include <memory>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "game/core/AnalyticsHelperTestAccess.h"
#include "game/core/CustomLevelsProvider.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/core/PrefabLevelsProvider.h"
#include "game/core/SaveLoadSystem.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Builds the template in memory from a JSON root. The height of 1 differs from the origin, so a
// test can tell that the template's own position was applied.
TemplateRef MakeTemplate(const std::string& name) {
    auto t = std::make_shared<ObjectTemplate>();
    t->resourcePath = "Levels/" + name;
    t->file = name + ".json";
    t->root = {{"name", name}, {"position", {0, 1, 0}}};
    return t;
}

class LevelsControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsHelperTestAccess::ResetSession();
        GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>();
        game = GameObject::Create("GameC")->AddComponent<GameC>();
        // GameC's count is independent of the number of templates; the provider wraps the level
        // number by its own list.
        game->levelsAmount = 10;
    }
    // The provider goes on first: the controller looks for it when created.
    template <class Provider>
    Provider* MakeLoader() {
        GameObject* go = GameObject::Create("LevelsController");
        auto* p = go->AddComponent<Provider>();
        loader = go->AddComponent<LevelsController>();
        loader->OnLevelLoadingStart.Subscribe([this] { events.push_back("loading"); });
        loader->OnLevelLoaded.Subscribe([this] { events.push_back("loaded"); });
        return p;
    }
    PrefabLevelsProvider* MakePrefabLoader(int templates) {
        auto* p = MakeLoader<PrefabLevelsProvider>();
        // Filling the list after the controller was created is early enough, as the templates are
        // looked up when a level is loaded.
        for (int i = 0; i < templates; ++i) p->levels.push_back(MakeTemplate("Level" + std::to_string(i)));
        return p;
    }
    // The "(Clone)" check is needed because the LevelsController object's name also starts with
    // "Level". Callers compare the result in the order AllObjects gives.
    std::vector<std::string> LiveLevels() {
        std::vector<std::string> r;
        for (GameObject* g : engine->AllObjects())
            if (g->IsAlive() && g->name.rfind("Level", 0) == 0 && g->name.find("(Clone)") != std::string::npos)
                r.push_back(g->name);
        return r;
    }

    GameC* game = nullptr;
    LevelsController* loader = nullptr;
    std::vector<std::string> events;
};

struct MappingCase {
    int templates;
    int levelNumber;
    int loadedIndex;
};

class PrefabMappingTest : public LevelsControllerTest, public ::testing::WithParamInterface<MappingCase> {};

// No frame runs here, so GameC has started nothing and both events belong to this one call.
TEST_P(PrefabMappingTest, LevelNumberIsTakenModuloTheTemplateCount) {
    const auto& c = GetParam();
    auto* p = MakePrefabLoader(c.templates);
    loader->LoadLevel(c.levelNumber);
    EXPECT_EQ(p->currentLevelIndex, c.loadedIndex);
    ASSERT_TRUE(p->currentLevel);
    EXPECT_EQ(p->currentLevel->name, "Level" + std::to_string(c.loadedIndex) + "(Clone)");
    EXPECT_FLOAT_EQ(p->currentLevel->transform->Position().y, 1.0f);  // the template's own placement
    EXPECT_EQ(p->currentLevel->transform->Parent(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"loading", "loaded"}));
}

// 7 % 5 is 2, 5 % 5 is 0, 4 is in range and stays, and with a single template each number gives 0.
INSTANTIATE_TEST_SUITE_P(Numbers, PrefabMappingTest,
                         ::testing::Values(MappingCase{5, 7, 2}, MappingCase{5, 5, 0}, MappingCase{5, 4, 4},
                                           MappingCase{1, 3, 0}));

// Until the frame ends both levels are alive, so code that searches the scene right after a load
// can still find the old one.
TEST_F(LevelsControllerTest, ASecondLoadReplacesTheLevelAtTheEndOfTheFrame) {
    MakePrefabLoader(2);
    engine->RunFrames(2);  // the game controller starts level 0
    ASSERT_EQ(LiveLevels(), (std::vector<std::string>{"Level0(Clone)"}));
    loader->LoadLevel(1);
    EXPECT_EQ(LiveLevels(), (std::vector<std::string>{"Level0(Clone)", "Level1(Clone)"}));
    engine->Frame();
    EXPECT_EQ(LiveLevels(), (std::vector<std::string>{"Level1(Clone)"}));
}

TEST_F(LevelsControllerTest, ReloadMakesAFreshCopyOfTheSameLevel) {
    auto* p = MakePrefabLoader(3);
    loader->LoadLevel(2);
    Ref<GameObject> before = p->currentLevel;
    p->Reload();
    // One frame removes the old copy. A second would let GameC start level 0 and replace the level
    // under test.
    engine->Frame();
    // The new copy has the same name, so only the emptied reference proves that the old object is
    // gone.
    EXPECT_FALSE(before);
    EXPECT_EQ(LiveLevels(), (std::vector<std::string>{"Level2(Clone)"}));
    // Reload is called on the provider, past the controller's LoadLevel, so "loaded" comes again
    // without a second "loading".
    EXPECT_EQ(events, (std::vector<std::string>{"loading", "loaded", "loaded"}));
}

// With an empty list there is no count to wrap by: the number is kept as given, and the error
// names it.
TEST_F(LevelsControllerTest, TemplateProviderWithoutTemplatesLoadsNothingAndSaysSo) {
    auto* p = MakePrefabLoader(0);
    loader->LoadLevel(3);
    EXPECT_EQ(p->currentLevelIndex, 3);
    EXPECT_FALSE(p->currentLevel);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no level template at index 3"));
}

// The count is 0 with this provider, yet the number is still accepted, and "loaded" is raised
// before LoadLevel returns.
TEST_F(LevelsControllerTest, CustomProviderPassesTheNumberAndReportsLoadedAtOnce) {
    MakeLoader<CustomLevelsProvider>();
    EXPECT_EQ(loader->LevelsCount(), 0);
    loader->LoadLevel(6);
    EXPECT_EQ(events, (std::vector<std::string>{"loading", "loaded"}));
}

// The warning comes when the controller is created, not at each load, so the count is still 1
// after two level starts. Whoever waits for "loaded" gets no call in this setup.
TEST_F(LevelsControllerTest, WithoutAProviderOnlyTheLoadingStartFires) {
    GameObject* go = GameObject::Create("LevelsController");
    loader = go->AddComponent<LevelsController>();
    loader->OnLevelLoadingStart.Subscribe([this] { events.push_back("loading"); });
    loader->OnLevelLoaded.Subscribe([this] { events.push_back("loaded"); });
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Провайдер не выбран! Так это не работает"));
    EXPECT_EQ(log->At(LogLevel::Warning).back().context, "LevelsController");
    EXPECT_EQ(loader->LevelsCount(), 0);
    engine->RunFrames(2);  // the game controller starts level 0
    game->RestartLevel();
    EXPECT_EQ(events, (std::vector<std::string>{"loading", "loading"}));
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

// The controller has to drop its subscription when destroyed, or the last NextLevel would call
// into a dead object. The provider sits on the same object, so p must not be used after that
// frame.
TEST_F(LevelsControllerTest, FollowsTheGameControllersLevelStartsUntilDestroyed) {
    auto* p = MakePrefabLoader(3);
    engine->RunFrames(2);
    EXPECT_EQ(LiveLevels(), (std::vector<std::string>{"Level0(Clone)"}));
    game->NextLevel();
    EXPECT_EQ(p->currentLevelIndex, 1);
    Object::Destroy(loader->gameObject);
    engine->Frame();
    game->NextLevel();  // nobody listens any more; nothing fails
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
