/*
 * Reads the current engine's clock and sets its scale; inside a fixed step, delta and game time
 * switch to their fixed counterparts.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Current().GetTime(); }
}

float Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
double Time::GameTime() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::UnscaledTime() { return T().unscaledTime; }
float Time::TimeScale() { return T().timeScale; }
// Negative scales become 0, so time can stop but not run backwards; there is no upper limit.
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
long long Time::FrameCount() { return T().frameCount; }
long long Time::FixedStepCount() { return T().fixedStepCount; }
bool Time::InFixedStep() { return T().inFixedStep; }

}  // namespace engine
