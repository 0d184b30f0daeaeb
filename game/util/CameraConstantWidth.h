#pragma once
// Keeps the layout's width in view whatever the screen's aspect ratio, or,
// blended towards 1, the camera's own height.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class CameraConstantWidth : public engine::Component {
public:
    engine::Vector2 m_DefaultResolution{720, 1280};
    float m_WidthOrHeight = 0;

    engine::Ref<engine::Camera> m_Camera;
    float m_InitialSize = 0;
    float m_TargetAspect = 0;
    float m_InitialFov = 0;
    float m_HorizontalFov = 120;

    // 2 atan(tan(fov / 2) / aspect) in degrees; with the inverse aspect it turns
    // a vertical field of view into the horizontal one.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    void Start() override;
    void Update() override;
};
