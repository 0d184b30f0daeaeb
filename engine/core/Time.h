#pragma once
// Game time of the running engine. Inside a physics tick DeltaTime is the
// fixed step, as every speed × time-step computation expects.
namespace engine {

struct TimeState {
    double time = 0;          // scaled game time since start
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;      // scaled frame time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333f;
    long long frameCount = 0;
    long long fixedStepCount = 0;  // fixed steps taken since start
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double GameTime();      // seconds of game time since start
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long long FrameCount();
    static long long FixedStepCount();
    static bool InFixedStep();
};

}  // namespace engine
