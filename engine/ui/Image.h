#pragma once
// A picture or a plain (optionally rounded) panel. Filled images show only
// `fillAmount` of themselves, for bars and radial timers.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom,
    // 1 right, 2 top, 3 left; radial fills run clockwise.
    int fillOrigin = 0;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // reference pixels, for panels without a sprite

    // fillAmount clamped to 0..1; 1 for images that are not filled.
    float VisibleFraction() const;
    // The drawn rectangle: WorldRect, narrowed to the sprite's aspect when preserved.
    Rect DrawRect() const;
    // The same for the image laid out in `world` (its WorldRect as the canvas's layout found it).
    Rect DrawRectIn(const Rect& world) const;
};

}  // namespace engine
