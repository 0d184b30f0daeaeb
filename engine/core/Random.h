#pragma once
// The one shared uniform random source. Float ranges include both ends;
// integer ranges exclude the upper end.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static float Value();  // [0, 1], both ends included
    static uint32_t NextUInt();
};

}  // namespace engine
