#pragma once
// The authored pieces of a particle system and the particles it simulates.
//
//   {"type": "ParticleSystem", "duration": 1, "looping": false, "rateOverTime": 0,
//    "bursts": [{"time": 0, "count": 30}], "startLifetime": [0.5, 1], "startSpeed": 3,
//    "startColor": ["#FFD700", "#FFFFFF"], "gravityModifier": 1, "shape": "Sphere"}
#include <string>

#include "engine/content/Codec.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class ParticleShape { Sphere = 0, Cone, Box };
enum class SimulationSpace { Local = 0, World };
// What the object does once it has stopped and its last particle is gone.
enum class StopAction { None = 0, Destroy, Disable };

// A value drawn between min and max (both included) from the shared random source.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float a, float b) : min(a), max(b) {}
    float Pick() const;
};

// A colour mixed between two ends by a random amount.
struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(Color c) : min(c), max(c) {}
    ColorRange(Color a, Color b) : min(a), max(b) {}
    Color Pick() const;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};

// One live particle; positions are in the system's simulation space.
struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float size = 1;
    Color color;
    float lifetime = 1;  // total seconds
    float age = 0;
};

template <class E> struct EnumNames;
template <> struct EnumNames<ParticleShape> { static constexpr const char* names[] = {"Sphere", "Cone", "Box"}; };
template <> struct EnumNames<SimulationSpace> { static constexpr const char* names[] = {"Local", "World"}; };
template <> struct EnumNames<StopAction> { static constexpr const char* names[] = {"None", "Destroy", "Disable"}; };

// Enums written by name in content.
template <class E>
struct NamedEnumCodec {
    static const char* Kind() { return "enum"; }
    static std::string Check(const json& v, CheckContext&) {
        if (!v.is_string()) return "expected a name, got " + JsonKindName(v);
        std::string options;
        for (const char* n : EnumNames<E>::names) {
            if (v.get<std::string>() == n) return "";
            options += options.empty() ? n : std::string(", ") + n;
        }
        return "unknown value \"" + v.get<std::string>() + "\" (one of " + options + ")";
    }
    static void Apply(const json& v, E& out, ApplyContext&) {
        int i = 0;
        for (const char* n : EnumNames<E>::names) {
            if (v.get<std::string>() == n) out = static_cast<E>(i);
            ++i;
        }
    }
    static json Show(const E& e) { return EnumNames<E>::names[static_cast<int>(e)]; }
};

template <> struct Codec<ParticleShape> : NamedEnumCodec<ParticleShape> {};
template <> struct Codec<SimulationSpace> : NamedEnumCodec<SimulationSpace> {};
template <> struct Codec<StopAction> : NamedEnumCodec<StopAction> {};

// A number, or [min, max].
template <>
struct Codec<FloatRange> {
    static const char* Kind() { return "FloatRange"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, FloatRange& out, ApplyContext& ctx);
    static json Show(const FloatRange& r) { return json::array({r.min, r.max}); }
};

// A colour, or a list of two colours.
template <>
struct Codec<ColorRange> {
    static const char* Kind() { return "ColorRange"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, ColorRange& out, ApplyContext& ctx);
    static json Show(const ColorRange& r) { return json::array({Codec<Color>::Show(r.min), Codec<Color>::Show(r.max)}); }
};

template <>
struct Codec<ParticleBurst> {
    static const char* Kind() { return "ParticleBurst"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, ParticleBurst& out, ApplyContext& ctx);
    static json Show(const ParticleBurst& b) { return {{"time", b.time}, {"count", b.count}}; }
};

}  // namespace engine
