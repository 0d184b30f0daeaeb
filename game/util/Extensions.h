#pragma once
// One-line conversions on colours, vectors and scene objects.
#include "engine/core/MathTypes.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class Extensions {
public:
    static engine::Color WithAlpha(engine::Color color, float alpha);

    // Given a component, they act on its scene object.
    static void SetActive(engine::GameObject* gameObject);
    static void SetActive(engine::Component* component);
    static void SetInactive(engine::GameObject* gameObject);
    static void SetInactive(engine::Component* component);

    static engine::Vector2 Abs(engine::Vector2 v);
    static engine::Vector3 Abs(engine::Vector3 v);

    static engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }
    static engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }

    static int FloorToInt(float x);
    static int CeilToInt(float x);
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the game's tuning assumed.
    static int RoundToInt(float x);
};
