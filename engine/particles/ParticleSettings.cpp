/*
 * Draws random values for particle settings and reads those settings from JSON. Each codec splits
 * the work in two: Check returns an empty string or a message describing the problem, and Apply
 * converts without testing again. Apply therefore relies on Check having accepted the same value.
 */
#include "engine/particles/ParticleSettings.h"

#include "engine/core/Random.h"

namespace engine {

float FloatRange::Pick() const { return min == max ? min : Random::Range(min, max); }

Color ColorRange::Pick() const {
    // Equal ends return without a draw, so a fixed colour does not advance the shared random
    // sequence.
    if (min == max) return min;
    // One factor serves all four channels, so the result lies on the straight blend between the
    // ends: red to blue at 0.5 gives half of each.
    float k = Random::Value();
    return {min.r + (max.r - min.r) * k, min.g + (max.g - min.g) * k, min.b + (max.b - min.b) * k,
            min.a + (max.a - min.a) * k};
}

std::string Codec<FloatRange>::Check(const json& v, CheckContext& ctx) {
    if (v.is_number()) return detail::CheckFloatNumber(v);
    std::string p = detail::CheckNumbers(v, 2);
    if (!p.empty()) return "expected a number or [min, max]: " + p;
    if (v[0].get<double>() > v[1].get<double>()) return "the range's min is above its max";
    return "";
}

void Codec<FloatRange>::Apply(const json& v, FloatRange& out, ApplyContext&) {
    out = v.is_number() ? FloatRange(v.get<float>()) : FloatRange(v[0].get<float>(), v[1].get<float>());
}

namespace {
// A single colour may itself be an array, so length alone does not decide; the first element must
// be a colour, not a number. The second is left to Check.
bool IsColorPair(const json& v) { return v.is_array() && v.size() == 2 && (v[0].is_array() || v[0].is_string()); }
}  // namespace

std::string Codec<ColorRange>::Check(const json& v, CheckContext& ctx) {
    if (!IsColorPair(v)) return Codec<Color>::Check(v, ctx);
    for (int i = 0; i < 2; ++i) {
        std::string p = Codec<Color>::Check(v[i], ctx);
        if (!p.empty()) return (i == 0 ? "first colour: " : "second colour: ") + p;
    }
    return "";
}

void Codec<ColorRange>::Apply(const json& v, ColorRange& out, ApplyContext& ctx) {
    if (!IsColorPair(v)) {
        Color c;
        Codec<Color>::Apply(v, c, ctx);
        out = ColorRange(c);
        return;
    }
    Codec<Color>::Apply(v[0], out.min, ctx);
    Codec<Color>::Apply(v[1], out.max, ctx);
}

std::string Codec<ParticleBurst>::Check(const json& v, CheckContext&) {
    if (!v.is_object()) return "expected a burst {\"time\", \"count\"}, got " + JsonKindName(v);
    // Unknown members are refused, so a misspelt key is reported instead of ignored.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "time" && it.key() != "count") return "unknown member \"" + it.key() + "\"";
    if (!v.contains("time") || !v["time"].is_number() || v["time"].get<double>() < 0)
        return "a burst needs a \"time\" of zero or more";
    if (std::string p = detail::CheckFloatNumber(v["time"]); !p.empty()) return "time: " + p;
    if (!v.contains("count") || !v["count"].is_number_integer() || v["count"].get<long long>() < 0)
        return "a burst needs a whole \"count\" of zero or more";
    if (std::string p = detail::CheckIntNumber(v["count"], false); !p.empty()) return "count: " + p;
    return "";
}

void Codec<ParticleBurst>::Apply(const json& v, ParticleBurst& out, ApplyContext&) {
    out.time = v["time"].get<float>();
    out.count = v["count"].get<int>();
}

}  // namespace engine
