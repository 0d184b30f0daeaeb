/*
 * Provides the plain rectangle value that layout and press tests share.
 */
#pragma once
// An axis-aligned rectangle in screen pixels, origin bottom-left.
#include "engine/core/MathTypes.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    // Edges count as inside, so two touching rectangles both contain a point on their common edge.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
