/*
 * Splits the tilt over two transforms, each with its own limits, so the two axes are clamped
 * separately.
 */
#pragma once
// Tilts a camera rig a few degrees as the phone turns.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class CameraParallax : public engine::Component {
public:
    // Degrees to add in this frame, already scaled by gain and frame time.
    struct InputData {
        float vertical = 0;
        float horizontal = 0;
    };

    engine::Ref<engine::Transform> m_CameraParent;
    float smoothSpeed = 5;
    // x is the lowest angle and y the highest, in degrees; std::clamp needs x not to exceed y.
    engine::Vector2 m_XAngleMinMax{-3, 3};
    engine::Vector2 m_YAngleMinMax{-3, 3};

    InputData GetInputData() const;
    static float FixAngle(float a);
    static engine::Vector3 FixEulerAngles(engine::Vector3 e);

    void Start() override;
    void Update() override;
};
