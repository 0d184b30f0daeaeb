#pragma once
// Keyframed local transforms of child paths, written in content:
//
//   {"name": "Claw_Open_New", "wrapMode": "Once",
//    "tracks": [{"path": "FingerL", "keys": [{"time": 0, "rotation": [0, 0, 0]},
//                                            {"time": 0.5, "rotation": [0, 0, 40]}]}]}
//
// A path is relative to the animated object ("" is the object itself). Each
// key may set position, rotation (Euler degrees) and scale; a channel is
// interpolated between the keys that set it (rotations the short way).
#include <string>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class WrapMode { Once = 0, Loop, PingPong, ClampForever };

struct ClipKey {
    float time = 0;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};

struct ClipTrack {
    std::string path;
    std::vector<ClipKey> keys;
};

struct AnimationClip {
    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipTrack> tracks;
    // The time of the last key.
    float Length() const;
};

// One track's local transform at a time; only the channels its keys set.
struct TrackSample {
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};

TrackSample SampleTrack(const ClipTrack& track, float time);

template <>
struct Codec<WrapMode> {
    static const char* Kind() { return "WrapMode"; }
    static std::string Check(const json& v, CheckContext&);
    static void Apply(const json& v, WrapMode& out, ApplyContext&);
    static json Show(const WrapMode& m);
};

template <>
struct Codec<ClipKey> {
    static const char* Kind() { return "ClipKey"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, ClipKey& out, ApplyContext& ctx);
    static json Show(const ClipKey& k);
};

template <>
struct Codec<ClipTrack> {
    static const char* Kind() { return "ClipTrack"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, ClipTrack& out, ApplyContext& ctx);
    static json Show(const ClipTrack& t);
};

template <>
struct Codec<AnimationClip> {
    static const char* Kind() { return "AnimationClip"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, AnimationClip& out, ApplyContext& ctx);
    static json Show(const AnimationClip& c);
};

}  // namespace engine
