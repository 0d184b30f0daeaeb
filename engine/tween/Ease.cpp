/*
 * Shapes tween progress with a choice of curves and converts eases to and from their names for
 * authored content. One table links values and names; EaseName, ParseEase and the range check for
 * numbers all rest on it. For content, Check comes first and Apply then stores the value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathTypes.h"

namespace engine {

namespace {
struct EaseEntry {
    Ease ease;
    const char* name;
};
// A new ease needs a row here and a case in EvaluateEase. The rows must cover the enum's numbers
// from 0 without gaps, because Check compares a number with the row count.
constexpr EaseEntry kEases[] = {
    {Ease::Linear, "Linear"},     {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InSine, "InSine"},     {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InCubic, "InCubic"},   {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
};
constexpr int kEaseCount = sizeof(kEases) / sizeof(kEases[0]);
}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Progress outside 0..1 is held at the ends, so no curve is evaluated beyond them.
    t = std::clamp(t, 0.0f, 1.0f);
    const float halfPi = math::Pi * 0.5f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InSine: return 1.0f - std::cos(t * halfPi);
        case Ease::OutSine: return std::sin(t * halfPi);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * math::Pi));
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1.0f - t; return 1.0f - u * u * u; }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
    }
    return t;
}

const char* EaseName(Ease ease) {
    for (const auto& e : kEases)
        if (e.ease == ease) return e.name;
    return "Linear";
}

// The match is exact, including case; on failure `out` keeps its value.
bool ParseEase(const std::string& name, Ease& out) {
    for (const auto& e : kEases)
        if (name == e.name) { out = e.ease; return true; }
    return false;
}

std::string Codec<Ease>::Check(const json& v, CheckContext&) {
    if (v.is_string()) {
        Ease e;
        return ParseEase(v.get<std::string>(), e) ? "" : "unknown ease \"" + v.get<std::string>() + "\"";
    }
    if (v.is_number_integer()) {
        // Tested before get<int>, which would narrow a larger number silently.
        if (!detail::CheckIntNumber(v, false).empty()) return "ease number " + v.dump() + " is out of range";
        int n = v.get<int>();
        return (n >= 0 && n < kEaseCount) ? "" : "ease number " + std::to_string(n) + " is out of range";
    }
    return "expected an ease name, got " + JsonKindName(v);
}

// Needs a value that Check accepted, since the number is cast without a range test.
void Codec<Ease>::Apply(const json& v, Ease& out, ApplyContext&) {
    if (v.is_string()) ParseEase(v.get<std::string>(), out);
    else out = static_cast<Ease>(v.get<int>());
}

}  // namespace engine
