#include <gtest/gtest.h>

#include "engine/ui/ScreenLayout.h"

using namespace engine;

namespace {

TEST(ScreenLayoutTest, EveryScreenShapeGetsAPortraitFrameBetweenNineBySixteenAndNineByTwentyOne) {
    struct Case {
        const char* name;
        int w, h;
        SafeAreaInsets insets;
        GameFrame expected;
    } cases[] = {
        {"the reference phone, 9:16", 720, 1280, {}, {0, 0, 720, 1280}},
        {"full HD portrait, 9:16", 1080, 1920, {}, {0, 0, 1080, 1920}},
        {"a tall phone, 9:19.5, used whole", 1080, 2340, {}, {0, 0, 1080, 2340}},
        {"exactly 9:21, used whole", 1080, 2520, {}, {0, 0, 1080, 2520}},
        {"taller than 9:21: bars above and below", 1080, 2700, {}, {0, 90, 1080, 2520}},
        {"a landscape desktop: bars left and right", 1920, 1080, {}, {656, 0, 608, 1080}},
        {"a small landscape window", 1280, 720, {}, {437, 0, 405, 720}},
        {"a tablet, 3:4", 768, 1024, {}, {96, 0, 576, 1024}},
        {"a square window", 1000, 1000, {}, {218, 0, 563, 1000}},
        {"a notch and a home bar come off first", 1080, 2340, {0, 132, 0, 68}, {0, 68, 1080, 2140}},
        {"a landscape phone's notch at the left", 2340, 1080, {132, 0, 0, 0}, {932, 0, 608, 1080}},
        {"insets that leave a square are then pillarboxed", 1080, 2340, {0, 700, 0, 560}, {236, 560, 608, 1080}},
        {"a minimised window reports zero", 0, 0, {}, {0, 0, 1, 1}},
    };
    // For 1920x1080 the width is 1080 * 9 / 16 = 607.5, rounded to 608, and the left bar is (1920
    // - 608) / 2 = 656. An odd remainder rounds down: 1280 - 405 = 875 gives 437.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFrame f = ScreenLayout::Fit(c.w, c.h, c.insets);
        EXPECT_EQ(f.x, c.expected.x);
        EXPECT_EQ(f.y, c.expected.y);
        EXPECT_EQ(f.width, c.expected.width);
        EXPECT_EQ(f.height, c.expected.height);
        const float aspect = static_cast<float>(f.width) / static_cast<float>(f.height);
        // Rounding to whole pixels can step just past a limit, as 608/1080 does, so a pixel of
        // width is allowed. The 1x1 frame of a minimised window has no meaningful shape and is
        // left out.
        if (f.width > 1) {
            EXPECT_LE(aspect, ScreenLayout::WidestAspect + 1.0f / static_cast<float>(f.height));
            EXPECT_GE(aspect, ScreenLayout::TallestAspect - 1.0f / static_cast<float>(f.height));
        }
    }
}

TEST(ScreenLayoutTest, InsetsLargerThanTheScreenStillLeaveAFrameOnIt) {
    // The side insets add up to 160 on a 100-pixel screen, leaving a negative width to fit into.
    const GameFrame f = ScreenLayout::Fit(100, 100, {80, 0, 80, 0});
    EXPECT_GE(f.width, 1);
    EXPECT_GE(f.height, 1);
    EXPECT_GE(f.x, 0);
    EXPECT_LE(f.x + f.width, 100);
    EXPECT_LE(f.y + f.height, 100);
}

TEST(ScreenLayoutTest, PointsOnTheScreenMapIntoTheFrame) {
    // The frame covers x 656 up to 1264. The left edge belongs to it and the right edge does not.
    const GameFrame f = ScreenLayout::Fit(1920, 1080);
    EXPECT_EQ(f.ToFrame({656, 0}), Vector2(0, 0));
    EXPECT_EQ(f.ToFrame({960, 540}), Vector2(304, 540));
    EXPECT_TRUE(f.Contains({656, 0}));
    EXPECT_TRUE(f.Contains({1263.5f, 1079.5f}));
    EXPECT_FALSE(f.Contains({655.5f, 500}));  // on the left bar
    EXPECT_FALSE(f.Contains({1264, 500}));    // on the right bar
    EXPECT_TRUE(f.LeavesBars(1920, 1080));
    EXPECT_FALSE(ScreenLayout::Fit(1080, 2340).LeavesBars(1080, 2340));
}

}  // namespace

// Held sideways, a phone asks to be turned upright rather than show a strip
// of game too narrow for a finger; a desktop window of any shape, a tablet
// whose sideways frame is still wide enough, and a phone held upright keep
// their frame.
TEST(ScreenLayoutTest, OnlyATurnablePhoneHeldSidewaysAsksToBeTurned) {
    const struct {
        int width, height;
        bool turnable, asks;
    } cases[] = {
        {844, 390, true, true},     // a phone on its side: a 219 px strip
        {640, 360, true, true},
        {915, 412, true, true},
        {667, 375, true, true},
        {390, 844, true, false},    // the same phones upright
        {360, 640, true, false},
        {1024, 768, true, false},   // a tablet on its side: 432 px, wide enough
        {1280, 800, true, false},
        {844, 390, false, false},   // a landscape desktop window keeps its bars
        {1920, 1080, false, false},
        {400, 400, true, false},    // square: turning would not widen it
        {641, 640, true, false},    // barely sideways: its frame is the narrowest phone's 360 px
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenLayout::AsksToTurn(c.width, c.height, c.turnable), c.asks)
            << c.width << "x" << c.height << (c.turnable ? " turnable" : " desktop");
}
