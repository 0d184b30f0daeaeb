#pragma once
// Scene-wide look: hemisphere ambient light (sky above, ground below) and the
// background. Authored as a component; without one the defaults apply.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

struct AmbientLight {
    Color skyColor = Color(0.74f, 0.83f, 0.95f, 1.0f);
    Color groundColor = Color(0.55f, 0.48f, 0.45f, 1.0f);
    float intensity = 0.65f;
    Color background = Color(0.62f, 0.78f, 0.93f, 1.0f);  // used when no camera clears
};

class RenderSettings : public Component {
public:
    Color skyColor = AmbientLight{}.skyColor;
    Color groundColor = AmbientLight{}.groundColor;
    float ambientIntensity = AmbientLight{}.intensity;
    Color background = AmbientLight{}.background;

    // The first enabled settings component's values, else the defaults.
    static AmbientLight Current();
};

}  // namespace engine
