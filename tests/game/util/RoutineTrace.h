/*
 * Hands out callbacks that stamp each call with the current frame, then compares the recorded
 * calls with an expected list.
 */
#pragma once
// Records what timed routines call and in which frame, for the helper tests.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace testing_support {

struct RoutineTrace {
    using Value = std::pair<long long, float>;  // frame, value
    std::vector<Value> values;
    std::vector<long long> ends;

    // The callback captures this, so the trace must outlive it and stay at the same address.
    std::function<void(float)> Record() {
        return [this](float v) { values.push_back({engine::Time::FrameCount(), v}); };
    }
    std::function<void()> End() {
        return [this] { ends.push_back(engine::Time::FrameCount()); };
    }
};

inline void ExpectValues(const std::vector<RoutineTrace::Value>& got, const std::vector<RoutineTrace::Value>& want) {
    // A size mismatch returns here, before the loop could index past the end of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << "call " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-5f) << "call " << i;
    }
}

}  // namespace testing_support
