/*
 * Plays the main scene and checks which sounds follow from what happens in it. The tests press
 * buttons, push the joystick, start a catch or end a level, let game time run, and then ask the
 * AudioMixer for the names of the clips now playing. StartGame comes first in each test, before
 * the level and game singletons are used. Names alone do not prove audible sound, so the last test
 * mixes samples and measures their peak.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "../ui/MainSceneFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Joystick.h"
#include "game/claw/ClawController.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/services/SoundPlayer.h"

using namespace engine;

namespace {

class SoundPlayerTest : public testing_support::MainSceneTest {
protected:
    AudioMixer& Mixer() { return engine->System<AudioMixer>(); }
    // Sees only this moment: a clip that has already ended is missed, so sounds spread over time
    // are gathered with Heard instead.
    bool Playing(const std::string& clip) {
        auto names = Mixer().PlayingClips();
        return std::find(names.begin(), names.end(), clip) != names.end();
    }
    // Every clip heard over the next `seconds`.
    std::set<std::string> Heard(double seconds) {
        std::set<std::string> heard;
        // The condition is never met, so the run lasts the full time and the lambda serves only to
        // collect names along the way.
        RunUntil([&] {
            for (auto& n : Mixer().PlayingClips()) heard.insert(n);
            return false;
        }, seconds);
        return heard;
    }
    Joystick& Stick() { return *LevelController::Instance->joystick.Get(); }
};

TEST_F(SoundPlayerTest, ButtonsAndLevelEndsAreHeard) {
    StartGame();
    Tap("HUD/Restart");
    EXPECT_TRUE(Playing("Button"));
    engine->RunSeconds(1.0);
    GameC::Instance->LevelEnd(true);
    EXPECT_TRUE(Playing("Win"));
    engine->RunSeconds(2.0);
    Tap("WinScreen/Card/Next");
    engine->RunSeconds(1.0);
    GameC::Instance->LevelEnd(false);
    EXPECT_TRUE(Playing("Lose"));
}

TEST_F(SoundPlayerTest, TheMotorRunsWhileTheClawMovesAndDiesAwayWhenItStops) {
    StartGame();
    engine->RunSeconds(1.0);
    EXPECT_FALSE(Playing("Motor"));
    // The axes stay as set until changed, so the claw keeps being driven through the frames that
    // follow.
    Stick().SetAxes(1, 0);
    engine->RunSeconds(0.4);
    EXPECT_TRUE(Playing("Motor"));
    EXPECT_GT(engine->FindObjectOfType<SoundPlayer>()->MotorLevel(), 0.9f);
    Stick().SetAxes(0, 0);
    engine->RunSeconds(1.5);
    // Fading to nothing is not enough here: the clip must also have left the mixer's list.
    EXPECT_FALSE(Playing("Motor"));
}

TEST_F(SoundPlayerTest, ACatchIsHeardAsTheClawShutsAndLetsGo) {
    StartGame();
    engine->RunSeconds(2.0);
    ClawController* claw = LevelController::Instance->GetComponentInChildren<ClawController>();
    ASSERT_NE(claw, nullptr);
    claw->CatchToy();
    ASSERT_TRUE(claw->IsCatching());
    // The grab and the drop come at different moments of the catch, so names are collected over
    // the whole 30 seconds.
    std::set<std::string> heard = Heard(30.0);
    EXPECT_TRUE(heard.count("Grab"));
    EXPECT_TRUE(heard.count("Drop"));
    EXPECT_TRUE(heard.count("Motor"));  // the rope running down and up
    // Reported directly, so this check does not depend on the claw having brought up a toy.
    LevelController::Instance->ToyCatched("Duck(Clone)");
    EXPECT_TRUE(Playing("ToyCaught"));
}

TEST_F(SoundPlayerTest, WithSoundOffNothingIsHeardAndWhatSoundsStops) {
    StartGame();
    // The stick is not released again in this test, so the claw still has a reason to hum once
    // sound is off.
    Stick().SetAxes(1, 0);
    engine->RunSeconds(0.4);
    ASSERT_TRUE(Playing("Motor"));
    Tap("Settings/Gear");
    engine->RunSeconds(0.3);
    Tap("Settings/SoundButton");
    ASSERT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    engine->RunFrames(2);
    EXPECT_TRUE(Mixer().PlayingClips().empty());
    std::set<std::string> heard = Heard(0.5);  // the claw still moving
    Tap("Settings/VibrationButton");
    // The tap falls outside the time Heard covered, so its clips are added by hand.
    for (auto& n : Mixer().PlayingClips()) heard.insert(n);
    // The message is built only on failure, when the set has a first element to name.
    EXPECT_TRUE(heard.empty()) << *heard.begin();
    // Switched back on, the switch's own press is heard; off again, a level end is not.
    Tap("Settings/SoundButton");
    EXPECT_TRUE(Playing("Button"));
    Tap("Settings/SoundButton");
    GameC::Instance->LevelEnd(true);
    engine->RunFrames(1);
    EXPECT_TRUE(Mixer().PlayingClips().empty());
}

// A run without a sound device (headless, screenshots) plays silent stand-ins;
// once a device plays the mix, the pressed button is heard.
TEST_F(SoundPlayerTest, OnlyADeviceGetsRealSound) {
    StartGame();
    auto loudest = [&] {
        std::vector<float> out(AudioMixer::kSampleRate / 20);
        Mixer().Bus()->Mix(out.data(), static_cast<int>(out.size()));
        float peak = 0.0f;
        // Absolute values, so that a swing below zero counts as much as one above.
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    };
    Tap("HUD/Restart");
    ASSERT_TRUE(Playing("Button"));
    EXPECT_EQ(loudest(), 0.0f);
    engine->RunSeconds(1.0);
    // The press is the same before and after; only the attached output differs, so the change in
    // peak comes from that.
    Mixer().Bus()->SetOutputAttached(true);
    Tap("HUD/Restart");
    ASSERT_TRUE(Playing("Button"));
    EXPECT_GT(loudest(), 0.1f);
}

}  // namespace
