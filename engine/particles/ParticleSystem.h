#pragma once
// A particle emitter simulated headless: bursts and a steady rate over a
// cycle of `duration` seconds, particles with a lifetime, speed, size and
// colour drawn from ranges, pulled by gravity. The renderer draws Particles()
// as billboards. With playOnAwake it plays as soon as it is created.
#include <vector>

#include "engine/core/Component.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

class ParticleSystem : public Component {
public:
    static constexpr float Gravity = 9.81f;

    bool playOnAwake = true;
    float duration = 5;
    bool looping = true;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    ColorRange startColor;
    float gravityModifier = 0;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;  // cone spread in degrees, along the object's +z
    Vector3 shapeBoxSize{1, 1, 1};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    StopAction stopAction = StopAction::None;

    // Starts a new cycle unless it is already playing.
    void Play();
    // Stops emitting; live particles run out unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }
    // Playing, or particles still in flight.
    bool IsAlive() const { return playing || !particles.empty(); }
    float CycleTime() const { return cycleTime; }

    const std::vector<Particle>& Particles() const { return particles; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    Vector3 WorldPosition(const Particle& p) const;

    // One step of simulation; the engine calls it every late tick.
    void Simulate(float dt);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void EmitBetween(float from, float to);
    void EmitAged(int count, float age);
    void AgeParticles(float dt);
    Vector3 GravityInSpace() const;
    static void Fly(Particle& p, float dt, const Vector3& gravity);
    void RemoveDead();
    Particle Spawn() const;
    void Finish();

    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0;
    float rateCarry = 0;
};

}  // namespace engine
