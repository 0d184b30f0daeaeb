/*
 * Makes the label's fields settable from authored content, and derives its on-screen font size and
 * alignment fractions from them.
 */
#include "engine/ui/Text.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Text) {
    t.Field("color", &Text::color);
    t.Field("raycastTarget", &Text::raycastTarget);
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("outlineColor", &Text::outlineColor);
    t.Field("outlineWidth", &Text::outlineWidth);
}

float Text::PixelFontSize() const {
    RectTransform* rt = GetRectTransform();
    // With no RectTransform the scale is 1, leaving fontSize unscaled.
    return PixelFontSizeAt(rt ? rt->ScaleFactor() : 1.0f);
}

float Text::PixelFontSizeAt(float scale) const { return static_cast<float>(fontSize) * scale; }

Vector2 Text::AlignmentPivot() const {
    const int i = static_cast<int>(alignment);
    // Relies on TextAnchor listing three anchors per row, top row first: MiddleRight is 5, so
    // column 2, row 1, giving (1, 0.5).
    const int column = i % 3, row = i / 3;  // rows from the top
    return {0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
}

}  // namespace engine
