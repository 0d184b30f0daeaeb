/*
 * Drives a claw machine with a sound component on its manager and checks which clips the mixer
 * plays. The fixture builds both and runs one frame before a test acts; tests then call the
 * manager's methods, let time pass where the motor needs it, and read the motor level or the clip
 * names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MachineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "game/clawmachine/MachineSound_ClawMachine.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"

using namespace machine_fixture;
using clawmachine::MachineSound_ClawMachine;

namespace {

class MachineSoundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sound switch test writes through SLS::Data(), so the save system is created before
        // the machine and its sound.
        GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>();
        machine = std::make_unique<Machine>();
        sound = machine->manager->gameObject->AddComponent<MachineSound_ClawMachine>();
        engine->Frame();
    }
    std::vector<std::string> Heard() { return engine->System<AudioMixer>().PlayingClips(); }
    bool Heard(const std::string& clip) {
        auto all = Heard();
        return std::find(all.begin(), all.end(), clip) != all.end();
    }

    std::unique_ptr<Machine> machine;
    MachineSound_ClawMachine* sound = nullptr;
};

TEST_F(MachineSoundTest, TheGantryHumsWhileItMovesAndTheClawIsHeard) {
    machine->manager->UI_MoveClawRight();
    engine->RunSeconds(0.3);
    EXPECT_GT(sound->MotorLevel(), 0.5f);
    EXPECT_TRUE(Heard("Motor"));
    machine->manager->UI_MoveClawRight_Off();
    // One second must bring the level to exactly 0, not merely near it, and take the clip off the
    // mixer.
    engine->RunSeconds(1.0);
    EXPECT_EQ(sound->MotorLevel(), 0.0f);
    EXPECT_FALSE(Heard("Motor"));

    machine->manager->OpenClaw();
    EXPECT_TRUE(Heard("Drop"));
    machine->manager->CloseClaw();
    EXPECT_TRUE(Heard("Grab"));
}

TEST_F(MachineSoundTest, TheSoundSwitchSilencesTheMachine) {
    // Switched off before the first move, so no clip is already playing when the mixer is checked.
    SLS::Data().Settings.SoundEnabled.SetValue(false);
    machine->manager->UI_MoveClawRight();
    engine->RunSeconds(0.3);
    machine->manager->OpenClaw();
    machine->manager->CloseClaw();
    EXPECT_EQ(sound->MotorLevel(), 0.0f);
    EXPECT_TRUE(Heard().empty());
}

}  // namespace
