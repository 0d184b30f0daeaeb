/*
 * Adjusts the camera on every update so a reference layout keeps its width as the aspect ratio
 * changes. Start records the camera's size and field of view, and Update computes from those
 * records instead of the current values, so corrections do not pile up.
 */
#include "game/util/CameraConstantWidth.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Camera.h"

namespace {
constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;
float Lerp(float x, float y, float f) { return x + (y - x) * f; }
}  // namespace

// For 90 degrees and aspect 0.5, tan 45 is 1, divided by 0.5 is 2, and twice atan 2 gives about
// 126.9 degrees.
float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    const float hFovInRads = hFovInDeg * Deg2Rad;
    const float vFovInRads = 2.0f * std::atan(std::tan(hFovInRads / 2.0f) / aspectRatio);
    return vFovInRads * Rad2Deg;
}

void CameraConstantWidth::Start() {
    m_Camera = GetComponent<engine::Camera>();
    engine::Camera& camera = CLAW_REQUIRE(m_Camera);
    m_InitialSize = camera.orthographicSize;
    // The reference resolution is read only here, so a later change has no effect, while
    // m_WidthOrHeight is read on each update.
    m_TargetAspect = m_DefaultResolution.x / m_DefaultResolution.y;
    m_InitialFov = camera.fieldOfView;
    m_HorizontalFov = CalcVerticalFov(m_InitialFov, 1.0f / m_TargetAspect);
}

void CameraConstantWidth::Update() {
    engine::Camera& camera = CLAW_REQUIRE(m_Camera);
    const float aspect = camera.Aspect();
    const float f = std::clamp(m_WidthOrHeight, 0.0f, 1.0f);
    // Visible width goes with size times aspect. A 720 by 1280 layout has aspect 0.5625, so size 5
    // on a screen of aspect 0.5 becomes 5.625 at blend 0 and stays 5 at blend 1.
    if (camera.orthographic)
        camera.orthographicSize = Lerp(m_InitialSize * m_TargetAspect / aspect, m_InitialSize, f);
    else
        camera.fieldOfView = Lerp(CalcVerticalFov(m_HorizontalFov, aspect), m_InitialFov, f);
}

CLAW_REGISTER_COMPONENT(CameraConstantWidth) {
    t.Field("m_DefaultResolution", &CameraConstantWidth::m_DefaultResolution);
    t.Field("m_WidthOrHeight", &CameraConstantWidth::m_WidthOrHeight);
}
