#pragma once
// A highlight drawn around every mesh of this object and its children.
// Switch it with SetEnabled; the renderer draws only enabled outlines.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Outline : public Component {
public:
    Color color = Color(1.0f, 0.85f, 0.2f, 1.0f);
    float width = 4.0f;  // in pixels of a 720-wide screen; scales with the screen
};

}  // namespace engine
