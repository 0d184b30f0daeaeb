#pragma once
// Lays the active child elements out side by side, in hierarchy order, inside
// this element's rectangle: a row of goal cards, say. Children keep their own
// size; the row is centred vertically and placed by childAlignment, and may
// run past this element's edges when it is wider than the element.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class HorizontalLayoutGroup : public Component {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    float spacing = 0.0f;  // reference pixels between neighbours
    Alignment childAlignment = Alignment::Left;

    void LateUpdate() override;
    // Places the children now; also run every frame before drawing.
    void Layout();

private:
    // Every frame places the row again, but what it is found from is kept
    // while it cannot have changed: the elements of the row while no
    // component joins or leaves and the hierarchy stays, and this element's
    // width while every field it is computed from holds the same bits.
    void FindElements();
    float Width();
    uint64_t hierarchyEpoch = 0, componentsEpoch = 0;
    RectTransform* own = nullptr;
    std::vector<RectTransform*> row;
    std::vector<const RectTransform*> chain;  // this element and those above it, to the canvas
    std::vector<const Canvas*> canvases;      // the canvases of those elements
    std::vector<float> widthInputs, scratch;
    float width = 0.0f;
};

}  // namespace engine
