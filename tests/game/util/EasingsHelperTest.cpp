/*
 * Checks easing values at chosen points of each curve, one table row per case. The parameterised
 * test feeds a row's input and curve to the helper and compares within 1e-6, since the results are
 * rounded floats.
 */
#include "game/util/EasingsHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct EaseCase {
    const char* name;
    EaseType ease;
    float x;
    float expected;
};

class EasingsHelperTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingsHelperTest, EaseValue) {
    EXPECT_NEAR(EasingsHelper::EaseValue(GetParam().x, GetParam().ease), GetParam().expected, 1e-6f);
}

// Inputs are picked so each bounce segment is hit: 0.5 lies between 1/2.75 and 2/2.75, giving
// 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625. An enum value of 9 must return its input, even
// above 1. The elastic curve ends at 1 + 1/2048, not exactly 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EasingsHelperTest,
    ::testing::Values(EaseCase{"NoneIsIdentity", EaseType::easeNone, 0.3f, 0.3f},
                      EaseCase{"UnknownIsIdentity", static_cast<EaseType>(9), 1.7f, 1.7f},
                      EaseCase{"SineStart", EaseType::easeInOutSine, 0.0f, 0.0f},
                      EaseCase{"SineHalf", EaseType::easeInOutSine, 0.5f, 0.5f},
                      EaseCase{"SineQuarter", EaseType::easeInOutSine, 0.25f, 0.14644661f},
                      EaseCase{"BounceFirstBand", EaseType::easeOutBounce, 0.2f, 0.3025f},
                      EaseCase{"BounceSecondBand", EaseType::easeOutBounce, 0.5f, 0.7656250f},
                      EaseCase{"BounceThirdBand", EaseType::easeOutBounce, 0.85f, 0.9451563f},
                      EaseCase{"BounceLastBand", EaseType::easeOutBounce, 0.95f, 0.9845313f},
                      EaseCase{"BounceEnd", EaseType::easeOutBounce, 1.0f, 1.0f},
                      EaseCase{"ElasticStart", EaseType::easeOutElastic, 0.0f, 0.0f},
                      EaseCase{"ElasticEndOvershoots", EaseType::easeOutElastic, 1.0f, 1.0f + 1.0f / 2048.0f},
                      EaseCase{"ElasticMiddle", EaseType::easeOutElastic, 0.5f, 1.015625f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
