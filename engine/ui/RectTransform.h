#pragma once
// Placement of a UI element inside its parent's rectangle. Sits beside the
// object's Transform; the Transform's local scale (x, y) scales the element
// about its pivot, which is how cards and buttons are popped by tweens.
// Values are in reference pixels of the canvas; WorldRect is screen pixels.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    // The element's rectangle in screen pixels after canvas scaling.
    Rect WorldRect() const;
    // Size in reference pixels (before canvas scaling and without local scale).
    Vector2 RectSize() const;
    // The rectangle the anchors refer to: the parent's, or the screen at the root.
    Rect ParentRect() const;
    Canvas* GetCanvas() const;
    float ScaleFactor() const;
    // Turns a screen point into reference pixels relative to this element's pivot.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
};

}  // namespace engine
