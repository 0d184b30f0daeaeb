#pragma once
// The game's sound: plays the synthesised effects at the moments players
// hear them (a UI button pressed, the claw's motor while the holder moves or
// the rope runs, the claw shutting and letting go, a toy through the
// collector, a catch that brought no toy out, a level won or lost), and nothing while the stored
// `SoundEnabled` is off. It watches the game rather than being called by it,
// so levels and screens need no wiring for sound.
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/services/MotorHum.h"
#include "game/services/SoundSynth.h"

class ClawController;
class LevelController;

class SoundPlayer : public engine::Component {
public:
    float volume = 1.0f;
    float motorVolume = 0.35f;
    // Below this speed (world units a second) the holder and rope count as still.
    float motorThreshold = 0.05f;

    void PlayButton();
    void PlayGrab();
    void PlayDrop();
    void PlayToyCaught();
    void PlayWin();
    void PlayLose();
    void PlayMiss();
    // The stored switch; on while no save system exists (a fresh install's value).
    static bool SoundOn();
    float MotorLevel() const { return motor.Level(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Play(const engine::AudioClipRef& clip, float gain = 1.0f);
    void Silence();
    void HookButtons();
    void FollowLevel();
    void FollowClaw();
    void RunMotor(bool moving);
    engine::AudioMixer& Mixer() const;
    const SoundSynth::Set& Effects() const;

    engine::Ref<LevelController> level;
    engine::Ref<ClawController> claw;
    std::vector<engine::Ref<engine::Component>> hooked;  // buttons and toggles that click
    bool levelEndHooked = false;
    int clawSearchCooldown = 0;
    int clawStatus = -1;  // last seen "ClawStatus": 1 open, 0 shut, -1 unknown
    engine::Vector3 lastHolder{0, 0, 0};
    float lastRope = 0.0f;
    bool tracking = false;
    float stillFor = 1.0f;  // seconds since the claw last moved
    MotorHum motor;
};
