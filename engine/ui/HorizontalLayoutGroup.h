#pragma once
// Lays the active child elements out side by side, in hierarchy order, inside
// this element's rectangle: a row of goal cards, say. Children keep their own
// size; the row is centred vertically and placed by childAlignment, and may
// run past this element's edges when it is wider than the element.
#include "engine/core/Component.h"

namespace engine {

class HorizontalLayoutGroup : public Component {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    float spacing = 0.0f;  // reference pixels between neighbours
    Alignment childAlignment = Alignment::Left;

    void LateUpdate() override;
    // Places the children now; also run every frame before drawing.
    void Layout();
};

}  // namespace engine
