/*
 * Works out a graphic's drawn colour, visibility and press area on demand from its own fields, the
 * canvas groups above it, and its RectTransform and Canvas, keeping no result between calls.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchTarget.h"

namespace engine {

// Not authored on its own, but named in messages about references to it.
static const bool graphicNamed = (RegisterTypeName(typeid(Graphic), "Graphic"), true);

float Graphic::EffectiveAlpha() const { return color.a * tint.a * CanvasGroup::GroupAlpha(gameObject); }

Color Graphic::DrawColor() const {
    Color c = GetColor();
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, EffectiveAlpha()};
}

bool Graphic::IsVisible() const { return IsActiveAndEnabled() && EffectiveAlpha() > 0.0f; }

// Without a RectTransform the answer is false, before touchSize could grow the default Rect that
// WorldRect returns; without a canvas the scale is taken as 1.
bool Graphic::TakesPressAt(Vector2 p) const {
    // Invisible graphics still take presses, as overlays that block input rely on.
    return raycastTarget && IsActiveAndEnabled() && CanvasGroup::GroupsBlockRaycasts(gameObject) && GetRectTransform() &&
           HitRect(WorldRect(), GetCanvas() ? GetCanvas()->ScaleFactor() : 1.0f).Contains(p);
}

// touchSize is in reference units, so 80 on a canvas of scale 1.5 asks for 120 screen pixels.
Rect Graphic::HitRect(const Rect& drawn, float canvasScale) const {
    return touchSize > 0 ? TouchTarget::Grow(drawn, touchSize * canvasScale) : drawn;
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Rect Graphic::WorldRect() const {
    RectTransform* rt = GetRectTransform();
    return rt ? rt->WorldRect() : Rect{};
}

}  // namespace engine
