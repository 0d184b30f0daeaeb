#pragma once
// A small game for level-play tests: the save system, the game controller
// and the level table of tests/fixtures/crane, with toy templates ToyA, ToyB
// and ToyC (whose root object has another name, so placed toys must take
// theirs from the path) and a goal-card template, plus a level controller.
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/core/AnalyticsHelperTestAccess.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/level/LevelController.h"
#include "game/level/TextFileRead.h"

namespace testing_support {

class LevelPlayTest : public EngineTest {
protected:
    static constexpr int tableLevels = 7;

    engine::EngineSettings MakeSettings() override {
        engine::EngineSettings s = EngineTest::MakeSettings();
        s.assetsDir = (SourceDir() / "tests/fixtures/crane").string();
        return s;
    }

    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsHelperTestAccess::ResetSession();
    }

    // Save system, game controller (past its init frame) and level table,
    // with the stored level set to `level` (0-based). Without `runInit` the
    // caller adds its own pieces and runs the two start-up frames.
    void StartGame(int level, bool withTable = true, bool runInit = true) {
        engine::GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>()->saveDelay = 0;
        SLS::Data().Game.Level.SetValue(level);
        game = engine::GameObject::Create("GameC")->AddComponent<GameC>();
        game->levelsAmount = tableLevels;
        game->OnLevelEnd.Subscribe([this](bool won) { ends.push_back(won); });
        if (withTable) {
            table = engine::GameObject::Create("TextFileRead")->AddComponent<TextFileRead>();
            table->csvFiles = {engine::Engine::Current().System<engine::ContentSystem>().LoadText("LevelTable")};
            table->startFormRow = 1;
            table->rowAmount = tableLevels;
            table->ReadDataWithFor();
            log->Clear();  // its Awake ran before the asset was set, and said so
        }
        if (runInit) engine->RunFrames(2);
    }

    // A level controller with its two labels and a joystick, started.
    LevelController* MakeLevel(bool start = true) {
        levelRoot = engine::GameObject::Create("Level");
        movesText = engine::GameObject::Create("Moves", levelRoot->transform)->AddComponent<engine::Text>();
        toysText = engine::GameObject::Create("Toys", levelRoot->transform)->AddComponent<engine::Text>();
        movesText->text = "moves";
        toysText->text = "toys";
        joystick = engine::GameObject::Create("Joystick", levelRoot->transform)->AddComponent<engine::Joystick>();
        level = levelRoot->AddComponent<LevelController>();
        level->movesText = movesText;
        level->toysText = toysText;
        level->joystick = joystick;
        if (start) engine->Frame();
        return level;
    }

    GameC* game = nullptr;
    TextFileRead* table = nullptr;
    engine::GameObject* levelRoot = nullptr;
    LevelController* level = nullptr;
    engine::Text* movesText = nullptr;
    engine::Text* toysText = nullptr;
    engine::Joystick* joystick = nullptr;
    std::vector<bool> ends;
};

}  // namespace testing_support
