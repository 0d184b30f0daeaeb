// The shipped main scene's miss cue: a catch that brings no toy out shows its
// words over the pit, sounds, buzzes with the vibration setting on, and goes.
#include <algorithm>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/ui/MissCue.h"
#include "game/ui/SettingsUI.h"

using namespace engine;

namespace {

class MissCueTest : public testing_support::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Haptics::SetEnabled(true);  // as every fresh process starts
        StartGame();
        cue = UiComponent<MissCue>("MissCue");
        ASSERT_NE(cue, nullptr);
    }
    void TearDown() override {
        Haptics::SetEnabled(true);
        MainSceneTest::TearDown();
    }
    bool Sounding(const std::string& clip) {
        const auto playing = Engine::Current().System<AudioMixer>().PlayingClips();
        return std::find(playing.begin(), playing.end(), clip) != playing.end();
    }
    GameObject* Label() { return Ui("MissCue/Label"); }
    MissCue* cue = nullptr;
};

TEST_F(MissCueTest, EachKindOfMissShowsItsWordsSoundsAndBuzzesThenGoes) {
    const struct {
        CatchMiss how;
        const char* words;
    } cases[] = {{CatchMiss::NothingLifted, "Missed!"}, {CatchMiss::ToyDropped, "So close!"}};
    EXPECT_FALSE(Label()->ActiveSelf());  // nothing to say at the start
    for (const auto& c : cases) {
        const int pulses = Haptics::PulseCount();
        LevelController::Instance->CatchMissed(c.how);
        engine->RunFrames(1);
        EXPECT_TRUE(Label()->ActiveSelf()) << c.words;
        EXPECT_EQ(Label()->GetComponent<Text>()->text, c.words);
        EXPECT_EQ(cue->Showing(), c.words);
        EXPECT_TRUE(Sounding("Miss")) << c.words;
        EXPECT_EQ(Haptics::PulseCount(), pulses + 1) << c.words;
        engine->RunSeconds(cue->showTime + 0.1);
        EXPECT_FALSE(Label()->ActiveSelf()) << c.words;
        EXPECT_EQ(cue->Showing(), "");
    }
}

TEST_F(MissCueTest, WithVibrationSwitchedOffAMissStillShowsButDoesNotBuzz) {
    UiComponent<SettingsUI>("Settings")->OnVibrationClick();
    ASSERT_FALSE(Haptics::Enabled());
    const int pulses = Haptics::PulseCount();
    LevelController::Instance->CatchMissed(CatchMiss::NothingLifted);
    engine->RunFrames(1);
    EXPECT_EQ(cue->Showing(), "Missed!");
    EXPECT_EQ(Haptics::PulseCount(), pulses);
}

// A miss just before the level is replaced does not hang over the next one.
TEST_F(MissCueTest, ANewLevelStartsWithTheCueDown) {
    LevelController::Instance->CatchMissed(CatchMiss::ToyDropped);
    engine->RunFrames(1);
    ASSERT_EQ(cue->Showing(), "So close!");
    LevelController* old = LevelController::Instance.Get();
    GameC::Instance->RestartLevel();
    ASSERT_TRUE(RunUntil([&] { return LevelController::Instance && LevelController::Instance.Get() != old; }, 3));
    engine->RunFrames(1);
    EXPECT_EQ(cue->Showing(), "");
    EXPECT_FALSE(Label()->ActiveSelf());
}

}  // namespace
