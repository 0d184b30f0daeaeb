#pragma once
// A screen-space overlay canvas. Its layout is authored for a reference
// resolution (720x1280 by default) and scaled to the actual screen, matching
// width (0), height (1) or a logarithmic blend between them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;

// A graphic of a canvas as laid out now: its rectangle in screen pixels, the
// product of the canvas groups' alphas above it, and whether those groups
// let presses reach it.
struct CanvasItem {
    Graphic* graphic = nullptr;
    Rect rect;
    Rect hitRect;  // where it takes presses: the rect, or larger for a small control
    float groupAlpha = 1.0f;
    bool groupsBlockRaycasts = true;
    // Screen pixels per reference pixel at the graphic (RectTransform::ScaleFactor).
    float scale = 1.0f;
    // False for a graphic on an object without a RectTransform: it has no rectangle of its own to draw in.
    bool placed = true;

    // The colour to draw with: the graphic's colour times its tint, alpha
    // also times the groups' (the same as Graphic::DrawColor, without the walk up).
    Color DrawColor() const;
};

class Canvas : public Component {
public:
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;  // higher canvases draw on top and take presses first

    // Screen pixels per reference pixel.
    float ScaleFactor() const;
    // The whole screen: a canvas's own rectangle.
    Rect PixelRect() const;

    // Graphics of this canvas in draw order (hierarchy order), active and enabled
    // ones only; nested canvases are drawn in place, as part of this one.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // The same graphics with their layout, computed in one pass from the top.
    std::vector<CanvasItem> LayoutInDrawOrder() const;
    // Active canvases that are not nested in another, in draw order
    // (sorting order, then creation order).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
};

}  // namespace engine
