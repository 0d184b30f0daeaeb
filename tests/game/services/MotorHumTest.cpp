// The motor's hum swells and dies away in game time: the same level after
// the same seconds at 15 frames a second as at 120.
#include <cmath>
#include <vector>

#include "TestHarness.h"
#include "engine/audio/AudioMixer.h"
#include "game/services/MotorHum.h"
#include "game/services/SoundSynth.h"

namespace {

class MotorHumTest : public testing_support::EngineTest {};

TEST_F(MotorHumTest, TheHumSwellsAndFadesTheSameAtEveryFrameRate) {
    engine::AudioMixer& mixer = engine->System<engine::AudioMixer>();
    struct Level {
        float swollen, fading, quiet;
    };
    std::vector<Level> levels;
    for (int rate : {15, 120}) {
        MotorHum hum;
        const float dt = 1.0f / static_cast<float>(rate);
        auto run = [&](bool moving, float seconds) {
            for (int i = 0; i < static_cast<int>(std::lround(seconds * rate)); ++i)
                hum.Run(mixer, moving, SoundSynth::Silent().motor, 1.0f, dt);
        };
        Level l{};
        run(true, 0.2f);  // part of the way up: a frame-counted swell would differ here
        l.swollen = hum.Level();
        run(true, 1.0f);
        run(false, 0.2f);
        l.fading = hum.Level();
        run(false, 2.0f);
        l.quiet = hum.Level();
        levels.push_back(l);
        hum.Stop(mixer);
    }
    EXPECT_GT(levels[0].swollen, 0.5f);
    EXPECT_LT(levels[0].swollen, 0.99f);
    EXPECT_NEAR(levels[0].swollen, levels[1].swollen, 1e-3f);
    EXPECT_GT(levels[0].fading, 0.1f);
    EXPECT_NEAR(levels[0].fading, levels[1].fading, 1e-3f);
    EXPECT_EQ(levels[0].quiet, 0.0f);
    EXPECT_EQ(levels[1].quiet, 0.0f);
}

}  // namespace
