#pragma once
// The scene's sun: a directional light shining along its transform's forward
// axis, casting soft shadows. The first enabled one is used.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color(1.0f, 0.97f, 0.92f, 1.0f);
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 1 leaves shadowed parts to ambient light only
    float shadowSoftness = 1.5f;   // filter radius in shadow-map texels

    Vector3 Direction() const;  // unit vector the light travels along
    // The enabled light the renderer uses, or null.
    static Light* Main();
};

}  // namespace engine
