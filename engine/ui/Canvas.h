#pragma once
// A screen-space overlay canvas. Its layout is authored for a reference
// resolution (720x1280 by default) and scaled to the actual screen, matching
// width (0), height (1) or a logarithmic blend between them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;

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
    // ones only; a nested canvas's graphics belong to the nested canvas.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // Active canvases that are not nested in another, in draw order
    // (sorting order, then creation order).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
};

}  // namespace engine
