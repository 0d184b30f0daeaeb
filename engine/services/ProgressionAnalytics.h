#pragma once
// The progression-analytics layer: level start, completion and failure with
// two progression parts, written to the local sink as "sink":"progression".
#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

class ProgressionAnalytics {
public:
    static void Initialize();
    static bool Initialized();
    static void NewProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2);
    static const char* StatusName(ProgressionStatus status);
};

}  // namespace engine
