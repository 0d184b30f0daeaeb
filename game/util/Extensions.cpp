/*
 * Small stateless helpers for colours, vectors, rounding and switching scene objects on or off.
 * The switching calls throw MissingReference when there is no object to act on.
 */
#include "game/util/Extensions.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace {
// Covers both a null component and one without a scene object, so callers can use the result
// unchecked.
engine::GameObject* ObjectOf(engine::Component* c) {
    if (!c || !c->gameObject) throw engine::MissingReference("Extensions: no component to act on");
    return c->gameObject;
}
engine::GameObject* Required(engine::GameObject* g) {
    if (!g) throw engine::MissingReference("Extensions: no scene object to act on");
    return g;
}
}  // namespace

engine::Color Extensions::WithAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

void Extensions::SetActive(engine::GameObject* g) { Required(g)->SetActive(true); }
void Extensions::SetActive(engine::Component* c) { ObjectOf(c)->SetActive(true); }
void Extensions::SetInactive(engine::GameObject* g) { Required(g)->SetActive(false); }
void Extensions::SetInactive(engine::Component* c) { ObjectOf(c)->SetActive(false); }

engine::Vector2 Extensions::Abs(engine::Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
engine::Vector3 Extensions::Abs(engine::Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The floor comes before the cast because a bare cast cuts towards zero: -1.5 gives -2 here, not
// -1. The result must fit an int.
int Extensions::FloorToInt(float x) { return static_cast<int>(std::floor(x)); }
int Extensions::CeilToInt(float x) { return static_cast<int>(std::ceil(x)); }
// nearbyint follows the default rounding mode, round-half-to-even.
int Extensions::RoundToInt(float x) { return static_cast<int>(std::nearbyint(x)); }
