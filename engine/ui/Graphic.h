#pragma once
// Base of every drawn UI element: a colour (its alpha fades the element) and
// whether it takes pointer presses.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual Color GetColor() const { return color; }
    virtual void SetColor(const Color& c) { color = c; }
};

}  // namespace engine
