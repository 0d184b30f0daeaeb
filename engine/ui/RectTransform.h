#pragma once
// Placement of a UI element inside its parent's rectangle. Sits beside the
// object's Transform; the Transform's local scale (x, y) scales the element
// about its pivot, which is how cards and buttons are popped by tweens.
// Values are in reference pixels of the canvas; WorldRect is screen pixels.
#include <glm/mat4x4.hpp>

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
    // The rectangle inside a given parent rectangle whose space has
    // parentScale screen pixels per reference pixel (for top-down layout).
    Rect RectIn(const Rect& parent, Vector2 parentScale) const;
    // Size in reference pixels (before canvas scaling and without local scale).
    Vector2 RectSize() const;
    // The rectangle the anchors refer to: the parent's, or the screen at the root.
    Rect ParentRect() const;
    Canvas* GetCanvas() const;
    float ScaleFactor() const;
    // Turns a screen point into reference pixels relative to this element's pivot.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    // Screen position of the pivot, in pixels.
    Vector2 PivotPosition() const;

    // 3D objects placed under UI elements (the toy previews on goal cards) are
    // laid out in the element's reference pixels around its pivot: this maps
    // a point of such an object to screen pixels (x, y; z grows away from the
    // viewer). Null when no element hosts the object.
    static RectTransform* HostOf(const Transform* t);
    static glm::mat4 UiObjectToScreenMatrix(const Transform* t);
};

}  // namespace engine
