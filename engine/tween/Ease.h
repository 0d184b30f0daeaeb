#pragma once
// Easing curves for tweens: progress 0..1 in, shaped progress out.
#include <string>

#include "engine/content/Codec.h"

namespace engine {

enum class Ease {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
};

// The tween library's default ease.
constexpr Ease DefaultEase = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);
const char* EaseName(Ease ease);
// False when the name is not an ease.
bool ParseEase(const std::string& name, Ease& out);

// Authored as a name ("InOutSine") or as its number.
template <>
struct Codec<Ease> {
    static const char* Kind() { return "Ease"; }
    static std::string Check(const json& v, CheckContext&);
    static void Apply(const json& v, Ease& out, ApplyContext&);
    static json Show(const Ease& e) { return EaseName(e); }
};

}  // namespace engine
