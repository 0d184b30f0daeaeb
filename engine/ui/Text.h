#pragma once
// A text label. Glyphs come from the renderer, which resolves the font name
// ("DejaVuSans", "DejaVuSans-Bold") to a font file.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    std::string font = "DejaVuSans";
    int fontSize = 32;  // reference pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;  // reference pixels; 0 draws no outline

    // Font size in screen pixels after canvas scaling.
    float PixelFontSize() const;
    // The same where the element's scale (RectTransform::ScaleFactor) is already known.
    float PixelFontSizeAt(float scale) const;
    // Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom, 1 top) placement.
    Vector2 AlignmentPivot() const;
};

}  // namespace engine
