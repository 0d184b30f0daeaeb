#include "game/clawmachine/MachineSound_ClawMachine.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/clawmachine/Manager_ClawMovement.h"
#include "game/services/SoundPlayer.h"
#include "game/services/SoundSynth.h"

namespace clawmachine {

namespace {
// The machine's clips, made the first time they are asked for.
const engine::AudioClipRef& PrizeClip() {
    static const engine::AudioClipRef clip = SoundSynth::Prize();
    return clip;
}
const engine::AudioClipRef& CoinClip() {
    static const engine::AudioClipRef clip = SoundSynth::Coin();
    return clip;
}
constexpr float kStillAfter = 0.08f;  // seconds without movement before the motor stops
constexpr float kMoving = 0.05f;      // units a second
}  // namespace

engine::AudioMixer& MachineSound_ClawMachine::Mixer() const {
    return engine::Engine::Current().System<engine::AudioMixer>();
}

// Where nothing can be heard the shared effects are their silent twins and
// the machine's own are not made at all.
bool MachineSound_ClawMachine::Audible() const { return Mixer().Bus()->OutputAttached(); }

const SoundSynth::Set& MachineSound_ClawMachine::Shared() const {
    return Audible() ? SoundSynth::Effects() : SoundSynth::Silent();
}

void MachineSound_ClawMachine::Start() {
    if (!manager) manager = GetComponent<Manager_ClawMovement>();
    Manager_ClawMovement& m = CLAW_REQUIRE(manager);
    m.OnClawOpened.Subscribe(this, [this] { Play(Shared().drop); });
    m.OnClawClosed.Subscribe(this, [this] { Play(Shared().grab); });
    m.OnCoinInserted.Subscribe(this, [this] {
        if (Audible()) Play(CoinClip(), 0.8f);
    });
    m.OnPrizePaid.Subscribe(this, [this](int) {
        if (!Audible()) return;
        Play(PrizeClip());
        Play(CoinClip());
    });
}

void MachineSound_ClawMachine::Play(const engine::AudioClipRef& clip, float gain) {
    if (!SoundPlayer::SoundOn() || !IsActiveAndEnabled()) return;
    Mixer().Play(clip, volume * gain);
}

void MachineSound_ClawMachine::Update() {
    Manager_ClawMovement* m = manager.Get();
    if (!m || !m->clawHolder) return;
    if (!SoundPlayer::SoundOn()) {
        RunMotor(false);
        return;
    }
    const engine::Vector3 at = m->clawHolder->Position();
    const float dt = engine::Time::DeltaTime();
    const float speed = tracking && dt > 0 ? glm::length(at - lastHolder) / dt : 0.0f;
    lastHolder = at;
    tracking = true;
    // The gantry moves on physics ticks, not every frame: a frame without one is no stop.
    stillFor = speed > kMoving ? 0.0f : stillFor + dt;
    RunMotor(stillFor < kStillAfter);
}

void MachineSound_ClawMachine::RunMotor(bool moving) {
    if (!SoundPlayer::SoundOn()) {
        motor.Stop(Mixer());
        return;
    }
    motor.Run(Mixer(), moving, Shared().motor, volume * motorVolume, engine::Time::DeltaTime());
}

void MachineSound_ClawMachine::OnDisable() { motor.Stop(Mixer()); }

CLAW_REGISTER_COMPONENT_AS(clawmachine::MachineSound_ClawMachine, "MachineSound_ClawMachine") {
    t.Field("manager", &MachineSound_ClawMachine::manager);
    t.Field("volume", &MachineSound_ClawMachine::volume);
    t.Field("motorVolume", &MachineSound_ClawMachine::motorVolume);
}

}  // namespace clawmachine
