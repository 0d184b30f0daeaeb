#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Image) {
    t.Field("color", &Image::color);
    t.Field("raycastTarget", &Image::raycastTarget);
    t.Field("touchSize", &Image::touchSize);
    t.Field("sprite", &Image::sprite);
    // "type" names the component in content files, so the image kind goes by another name.
    t.Field("imageType", &Image::type);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("cornerRadius", &Image::cornerRadius);
}

float Image::VisibleFraction() const { return type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f; }

Rect Image::DrawRect() const { return DrawRectIn(WorldRect()); }

Rect Image::DrawRectIn(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    Vector2 size = r.Size();
    if (size.x / size.y > spriteAspect) size.x = size.y * spriteAspect;
    else size.y = size.x / spriteAspect;
    // Centred in its rectangle, so an icon keeps its place whatever the box's shape.
    Vector2 min = r.Min() + (r.Size() - size) * 0.5f;
    return {min.x, min.y, size.x, size.y};
}

}  // namespace engine
