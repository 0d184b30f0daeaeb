#pragma once
// Poses and parameters of an Animator, written in content:
//
//   "parameters": [{"name": "ClawStatus", "value": false,
//                   "whenTrue":  [{"path": "FingerL", "rotation": [0, 0, 40]}],
//                   "whenFalse": [{"path": "FingerL", "rotation": [0, 0, 0]}]}],
//   "triggers":   [{"name": "Shake", "clip": {"name": "Shake", "tracks": [...]}}]
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/Codec.h"

namespace engine {

// The local placement one child takes in a pose; unset channels are left alone.
struct PoseTarget {
    std::string path;
    bool hasPosition = false, hasRotation = false;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};

struct AnimatorBool {
    std::string name;
    bool value = false;
    std::vector<PoseTarget> whenTrue;
    std::vector<PoseTarget> whenFalse;
};

struct AnimatorTrigger {
    std::string name;
    AnimationClip clip;  // played once when the trigger is set
};

template <>
struct Codec<PoseTarget> {
    static const char* Kind() { return "PoseTarget"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, PoseTarget& out, ApplyContext& ctx);
    static json Show(const PoseTarget& p);
};

template <>
struct Codec<AnimatorBool> {
    static const char* Kind() { return "AnimatorBool"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, AnimatorBool& out, ApplyContext& ctx);
    static json Show(const AnimatorBool& b);
};

template <>
struct Codec<AnimatorTrigger> {
    static const char* Kind() { return "AnimatorTrigger"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, AnimatorTrigger& out, ApplyContext& ctx);
    static json Show(const AnimatorTrigger& t);
};

}  // namespace engine
