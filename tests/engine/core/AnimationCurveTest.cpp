/*
 * Compares curve values with ones worked out by hand, then checks that adding a key at a taken
 * time keeps the key count.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveTest, Evaluates) {
    EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().time), GetParam().expected, 1e-6f);
}

const AnimationCurve kLinear = AnimationCurve::Linear(0, 0, 1, 1);
// Flat at both ends, this follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
const AnimationCurve kEase = AnimationCurve::EaseInOut(0, 0, 1, 1);
// Slopes are per unit of time: over a span of 2, slope 2 on both keys is a straight line to 4.
const AnimationCurve kWideLine({{0, 0, 2, 2}, {2, 4, 2, 2}});
// Given out of order on purpose. Sorted, 1.5 lies midway between values 3 and 5, and flat slopes
// give 4 there.
const AnimationCurve kThreeKeys({{2, 5, 0, 0}, {0, 1, 0, 0}, {1, 3, 0, 0}});

// Times outside the keys hold the nearest end value. Each name becomes part of a test name, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationCurveTest,
    ::testing::Values(CurveCase{"LinearStart", kLinear, 0.0f, 0.0f}, CurveCase{"LinearQuarter", kLinear, 0.25f, 0.25f},
                      CurveCase{"LinearEnd", kLinear, 1.0f, 1.0f}, CurveCase{"LinearHoldsBefore", kLinear, -2.0f, 0.0f},
                      CurveCase{"LinearHoldsAfter", kLinear, 3.0f, 1.0f},
                      CurveCase{"EaseQuarter", kEase, 0.25f, 0.15625f}, CurveCase{"EaseHalf", kEase, 0.5f, 0.5f},
                      CurveCase{"EaseThreeQuarters", kEase, 0.75f, 0.84375f},
                      CurveCase{"EaseHoldsAfter", kEase, 1.5f, 1.0f}, CurveCase{"WideSpanTangents", kWideLine, 0.5f, 1.0f},
                      CurveCase{"KeysSortedOnInsert", kThreeKeys, 1.5f, 4.0f},
                      CurveCase{"KeyTimeHitsValue", kThreeKeys, 1.0f, 3.0f},
                      CurveCase{"NoKeysIsZero", AnimationCurve(), 0.5f, 0.0f},
                      CurveCase{"OneKeyHolds", AnimationCurve({{1, 7, 0, 0}}), -3.0f, 7.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurveKeys, AKeyAtAnExistingTimeReplacesIt) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // A second key at time 1 would leave two answers there; the new one wins.
    curve.AddKey({1, 3, 0, 0});
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Evaluate(1), 3.0f);
}

}  // namespace
