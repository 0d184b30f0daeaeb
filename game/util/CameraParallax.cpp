/*
 * Turns the gyroscope's rotation rate into small tilts, left and right on the parent rig and up
 * and down on its own transform. Start switches the gyroscope on; each update then adds the
 * frame's turn to the present angles and clamps the result. The transforms themselves hold the
 * running angle.
 */
#include "game/util/CameraParallax.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void CameraParallax::Start() { engine::Input::SetGyroEnabled(true); }

// The rate goes in as it comes, without a unit conversion: the gain is tuned for it.
CameraParallax::InputData CameraParallax::GetInputData() const {
    const engine::Vector3 rate = engine::Input::GyroRotationRateUnbiased();
    const float dt = engine::Time::DeltaTime();
    // The order follows InputData: vertical first, from the rate about x, then horizontal, from
    // the rate about y.
    return {-rate.x * smoothSpeed * dt, -rate.y * smoothSpeed * dt};
}

// Limits around zero need signed angles: 358 becomes -2 and lies within -3 to 3, while unconverted
// it would be clamped to 3.
float CameraParallax::FixAngle(float a) { return a > 180.0f ? a - 360.0f : a; }

engine::Vector3 CameraParallax::FixEulerAngles(engine::Vector3 e) {
    return {FixAngle(e.x), FixAngle(e.y), FixAngle(e.z)};
}

void CameraParallax::Update() {
    const InputData in = GetInputData();
    engine::Transform& rig = CLAW_REQUIRE(m_CameraParent);
    const engine::Vector3 e = FixEulerAngles(rig.LocalEulerAngles());
    // Only y changes on the rig and only x on this transform; the other axes are written back in
    // signed form.
    rig.SetLocalEulerAngles({e.x, std::clamp(in.horizontal + e.y, m_YAngleMinMax.x, m_YAngleMinMax.y), e.z});
    const engine::Vector3 a = FixEulerAngles(transform->LocalEulerAngles());
    transform->SetLocalEulerAngles({std::clamp(in.vertical + a.x, m_XAngleMinMax.x, m_XAngleMinMax.y), a.y, a.z});
}

CLAW_REGISTER_COMPONENT(CameraParallax) {
    t.Field("m_CameraParent", &CameraParallax::m_CameraParent);
    t.Field("smoothSpeed", &CameraParallax::smoothSpeed);
    t.Field("m_XAngleMinMax", &CameraParallax::m_XAngleMinMax);
    t.Field("m_YAngleMinMax", &CameraParallax::m_YAngleMinMax);
}
