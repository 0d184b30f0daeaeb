/*
 * Emits particles over a repeating or single cycle, flies them under gravity and removes them when
 * their lifetime is over. LateUpdate hands the frame time to Simulate, which first moves the
 * living particles and then lets EmitBetween work out which bursts and steady emissions fall into
 * the elapsed part of the cycle. Those go through EmitAged and Emit to Spawn, and are then flown
 * forward from their own moment of emission. The flag emitting covers the time new particles may
 * appear, while playing lasts until the remaining ones are gone, unless Stop ends it sooner.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// These names are the keys used in content, so renaming one breaks the data that uses it.
CLAW_REGISTER_COMPONENT(ParticleSystem) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("shapeAngle", &ParticleSystem::shapeAngle);
    t.Field("shapeBoxSize", &ParticleSystem::shapeBoxSize);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("stopAction", &ParticleSystem::stopAction);
    t.Command("Play", [](ParticleSystem& p) { p.Play(); });
    t.Command("Stop", [](ParticleSystem& p) { p.Stop(); });
}

namespace {
Vector3 RandomDirection() {
    // Uniform on the sphere: height and angle drawn independently.
    float z = Random::Range(-1.0f, 1.0f);
    float a = Random::Range(0.0f, 2 * math::Pi);
    // Rounding could push the difference just below zero, where the square root would give NaN.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // A system whose last particles are still fading counts as playing, so Play does nothing then.
    // After Stop it starts a new cycle at once, alongside any particles left.
    if (playing) return;
    playing = true;
    emitting = true;
    cycleTime = 0;
    rateCarry = 0;
    // The bursts at time zero go out at once, so a fresh effect shows on its first frame.
    EmitBetween(-1, 0);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    emitting = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    // At maxParticles the rest of the count is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i)
        particles.push_back(Spawn());
}

Particle ParticleSystem::Spawn() const {
    Vector3 pos{0}, dir{0, 0, 1};
    switch (shape) {
        case ParticleShape::Sphere:
            dir = RandomDirection();
            // The cube root spreads the points evenly through the volume: a draw of 0.125 gives
            // half the radius, which holds an eighth of the sphere. Without it they would crowd at
            // the centre.
            pos = dir * (shapeRadius * std::cbrt(Random::Value()));
            break;
        case ParticleShape::Cone: {
            // The square root does the same for a disc: a draw of 0.25 gives half the radius,
            // which encloses a quarter of the area.
            float r = shapeRadius * std::sqrt(Random::Value());
            float a = Random::Range(0.0f, 2 * math::Pi);
            // Tilted outwards the further from the centre it starts.
            float spread = (shapeRadius > 0 ? r / shapeRadius : Random::Value()) * shapeAngle * math::Deg2Rad;
            pos = {r * std::cos(a), r * std::sin(a), 0};
            dir = {std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a), std::cos(spread)};
            break;
        }
        case ParticleShape::Box:
            pos = {Random::Range(-0.5f, 0.5f) * shapeBoxSize.x, Random::Range(-0.5f, 0.5f) * shapeBoxSize.y,
                   Random::Range(-0.5f, 0.5f) * shapeBoxSize.z};
            break;
    }
    Particle p;
    p.velocity = dir * startSpeed.Pick();
    p.position = pos;
    // World particles are converted once, at birth, and no longer follow the object. Local ones
    // stay in its space and move with it.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform->TransformPoint(pos);
        p.velocity = transform->TransformDirection(p.velocity);
    }
    p.lifetime = std::max(0.0f, startLifetime.Pick());
    p.size = startSize.Pick();
    p.color = startColor.Pick();
    return p;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform->TransformPoint(p.position);
}

// Bursts whose time lies in (from, to], and the steady rate over that span.
// Each particle has already flown from its own moment of emission to `to`, so
// a long frame gives the same spread of particles as several short ones.
void ParticleSystem::EmitBetween(float from, float to) {
    // Leaving out `from` and including `to` makes a burst on the border between two steps fire
    // once. A `from` of -1 lets bursts at time zero through.
    for (const auto& b : bursts)
        if (b.time > from && b.time <= to) EmitAged(b.count, to - b.time);
    // The -1 is only a marker for bursts; unclamped, the steady rate would be paid for an extra
    // second.
    const float start = std::max(0.0f, from);
    if (to <= start || rateOverTime <= 0) return;
    const float carried = rateCarry;
    rateCarry += rateOverTime * (to - start);
    const int n = static_cast<int>(std::floor(rateCarry));
    rateCarry -= n;
    // The carried fraction shortens the wait for the first particle. With rate 10, 0.5 carried and
    // a span from 0 to 0.2, the sum is 2.5: two particles appear at 0.05 and 0.15, with ages 0.15
    // and 0.05, and 0.5 is carried on.
    for (int j = 1; j <= n; ++j) EmitAged(1, std::max(0.0f, to - (start + (j - carried) / rateOverTime)));
}

void ParticleSystem::EmitAged(int count, float age) {
    const size_t first = particles.size();
    Emit(count);
    if (age <= 0) return;
    const Vector3 gravity = GravityInSpace();
    // Emit only appends, so the particles from `first` on are the new ones and older ones are not
    // flown twice. Those whose life ended within the given age are removed straight after.
    for (size_t i = first; i < particles.size(); ++i) Fly(particles[i], age, gravity);
    RemoveDead();
}

Vector3 ParticleSystem::GravityInSpace() const {
    const Vector3 gravity(0, -Gravity * gravityModifier, 0);
    // Local particles need gravity turned into the object's space, or they would fall sideways
    // when the object is rotated.
    return simulationSpace == SimulationSpace::Local ? transform->InverseTransformDirection(gravity) : gravity;
}

// Exact under constant gravity, so the path does not depend on how the time
// is cut into frames (a velocity-then-position step sagged more with longer frames).
void ParticleSystem::Fly(Particle& p, float dt, const Vector3& gravity) {
    p.age += dt;
    // Needs the velocity from the start of the step, so it must come before the next line. From
    // rest with gravity -10, one step of 1 s gives -5; two of 0.5 s give -1.25 and then -3.75
    // more, again -5.
    p.position += p.velocity * dt + gravity * (0.5f * dt * dt);
    p.velocity += gravity * dt;
}

void ParticleSystem::RemoveDead() {
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
}

void ParticleSystem::AgeParticles(float dt) {
    const Vector3 gravity = GravityInSpace();
    for (auto& p : particles) Fly(p, dt, gravity);
    RemoveDead();
}

void ParticleSystem::Simulate(float dt) {
    const bool wasAlive = IsAlive();
    // Must run before emission: new particles get their flight time in EmitAged and would
    // otherwise be aged twice.
    AgeParticles(dt);
    if (emitting) {
        float from = cycleTime;
        cycleTime += dt;
        if (duration <= 0) {
            // Without a positive duration there is no span to emit over, and the wrapping loop
            // below would never end.
            emitting = looping;
        } else if (cycleTime < duration) {
            EmitBetween(from, cycleTime);
        } else if (!looping) {
            // Cuts the span at the end of the cycle, so nothing is emitted for time beyond it.
            EmitBetween(from, duration);
            cycleTime = duration;
            emitting = false;
        } else {
            // Wrap into the next cycles; its bursts fire again.
            while (cycleTime >= duration) {
                EmitBetween(from, duration);
                cycleTime -= duration;
                // Lets bursts at time zero fire again in the new cycle. With duration 1, a step
                // from 0.8 to 2.3 covers 0.8 to 1, then a whole cycle, then 0 to 0.3.
                from = -1;
                if (cycleTime < duration) EmitBetween(from, cycleTime);
            }
        }
    }
    if (playing && !emitting && particles.empty()) playing = false;
    // Comparing with the state before the step runs the stop action on the change from alive to
    // finished, not on each later idle frame.
    if (wasAlive && !IsAlive()) Finish();
}

void ParticleSystem::Finish() {
    switch (stopAction) {
        case StopAction::Destroy: Object::Destroy(gameObject); break;
        case StopAction::Disable: gameObject->SetActive(false); break;
        case StopAction::None: break;
    }
}

void ParticleSystem::LateUpdate() { Simulate(engine::Time::DeltaTime()); }

}  // namespace engine
