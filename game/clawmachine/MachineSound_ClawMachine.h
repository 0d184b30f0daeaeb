#pragma once
// The machine's sound: the gantry's motor while the holder moves, the claw
// opening (drop) and shutting (grab), a prize in the chute, and coins put in
// or paid out; silent while the stored sound switch is off.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/services/MotorHum.h"
#include "game/services/SoundSynth.h"

namespace clawmachine {

class Manager_ClawMovement;

class MachineSound_ClawMachine : public engine::Component {
public:
    engine::Ref<Manager_ClawMovement> manager;
    float volume = 1.0f;
    float motorVolume = 0.3f;

    float MotorLevel() const { return motor.Level(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Play(const engine::AudioClipRef& clip, float gain = 1.0f);
    void RunMotor(bool moving);
    engine::AudioMixer& Mixer() const;
    bool Audible() const;
    const SoundSynth::Set& Shared() const;

    engine::Vector3 lastHolder{0, 0, 0};
    bool tracking = false;
    float stillFor = 1.0f;
    MotorHum motor;
};

}  // namespace clawmachine
