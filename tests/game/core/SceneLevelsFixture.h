#pragma once
// The scene-level fixture build list (tests/fixtures/scene_levels): Main at
// build index 0, Level1..Level5 after it, with Main already loaded.
#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "game/core/AnalyticsHelperTestAccess.h"

namespace testing_support {

class SceneLevelsTest : public EngineTest {
protected:
    engine::EngineSettings MakeSettings() override {
        engine::EngineSettings s = EngineTest::MakeSettings();
        s.assetsDir = (SourceDir() / "tests/fixtures/scene_levels").string();
        return s;
    }
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsHelperTestAccess::ResetSession();
        auto errors = engine::SceneManager::LoadSceneNow(0);
        ASSERT_TRUE(errors.empty()) << errors.front().Message();
    }
};

}  // namespace testing_support
