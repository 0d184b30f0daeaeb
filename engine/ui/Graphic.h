#pragma once
// Base of every drawn UI element: a colour (its alpha fades the element) and
// whether it takes pointer presses.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // The smallest width and height, in the canvas's reference units, of the
    // area that takes presses; a smaller picture keeps its size and the area
    // grows about its centre (see TouchTarget). 0: the picture's own rect.
    float touchSize = 0;
    // Set by buttons and toggles for their looks; multiplies `color` when drawn,
    // so fades written to `color` and button tints never overwrite each other.
    Color tint = Color::White();

    virtual Color GetColor() const { return color; }
    virtual void SetColor(const Color& c) { color = c; }

    // Alpha as drawn: colour x tint x every canvas group above.
    float EffectiveAlpha() const;
    // Colour as drawn (rgb of colour x tint, alpha EffectiveAlpha()).
    Color DrawColor() const;
    // Active, enabled and not faded out completely (its drawn alpha is above 0).
    bool IsVisible() const;
    // Whether a press at this point reaches it: raycastTarget, inside the rect,
    // and no canvas group above stops raycasts.
    bool TakesPressAt(Vector2 screenPoint) const;
    // The area that takes presses for a picture laid out at `drawn`, on a
    // canvas of this scale (screen pixels per reference unit).
    Rect HitRect(const Rect& drawn, float canvasScale) const;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    Rect WorldRect() const;
};

}  // namespace engine
