/*
 * Eases a coin each frame towards a world point worked out from the screen place of the object
 * tagged CoinUI, with an extra pull towards a second tagged object while that one is near. Awake
 * finds both objects and calls SetUICoordTo3D, which stores the destination that Update reads.
 * Update does not recompute that point, so SetUICoordTo3D has to run again if the counter or
 * camera moves. The coin ends by switching itself off near the destination, or by being destroyed
 * when its trigger meets the target tag.
 */
#include "game/ui/CoinMove.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {
float DistanceSquared(engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void CoinMove::Awake() {
    engine::GameObject* target = engine::GameObject::FindWithTag(_targetTag);
    _targetTransform = target ? target->transform : nullptr;
    CLAW_REQUIRE(_targetTransform);
    SetUICoordTo3D();
}

// Screen-space UI has no world position of its own here; its pivot point on
// the screen stands in for it.
engine::Vector3 CoinMove::ScreenPointOf(const engine::Transform& t) {
    if (auto* rect = t.gameObject->GetComponent<engine::RectTransform>()) {
        engine::Rect r = rect->WorldRect();
        return {r.x + r.width * rect->pivot.x, r.y + r.height * rect->pivot.y, 0};
    }
    return t.Position();
}

void CoinMove::SetUICoordTo3D() {
    engine::GameObject* counter = engine::GameObject::FindWithTag("CoinUI");
    _coinUITransform = counter ? counter->transform : nullptr;
    engine::Transform& ui = CLAW_REQUIRE(_coinUITransform);
    // ScreenPointOf gives UI a z of 0, so the camera receives a z of 5, which puts the point in
    // front of it.
    _coinPoint = ScreenPointOf(ui) + engine::Vector3(0, 0, 5);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) throw engine::MissingReference("CoinMove on " + gameObject->GetName() + ": no main camera");
    _targetPosition = camera->ScreenToWorldPoint(_coinPoint);
}

void CoinMove::Update() {
    engine::Transform* target = _targetTransform.Get();
    // Without the target the whole step is skipped, the move to the counter included.
    if (!target) return;
    const float dt = engine::Time::DeltaTime();
    engine::Vector3 p = transform->Position();
    const float radius2 = _distance * _distance;
    const engine::Vector3 targetPos = target->Position();
    // Both sides are squared, so the default distance of 5 compares against 25. The clamp stops a
    // long frame from overshooting: at speed 5, 0.02 s closes a tenth of the gap, and 0.3 s gives
    // 1.5, cut to 1, which lands exactly on the target.
    if (DistanceSquared(p, targetPos) < radius2) p += (targetPos - p) * std::clamp(dt * _moveSpeed, 0.0f, 1.0f);
    // Starts from the p the pull above may have moved, so both motions add up within one frame.
    p += (_targetPosition - p) * std::clamp(dt * 5.0f, 0.0f, 1.0f);
    transform->SetPosition(p);
    // The pull radius doubles as the arrival radius, so changing _distance changes both.
    if (DistanceSquared(p, _targetPosition) < radius2) gameObject->SetActive(false);
}

void CoinMove::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject->CompareTag(_targetTag)) engine::Object::Destroy(gameObject);
}

CLAW_REGISTER_COMPONENT(CoinMove) {
    t.Field("_distance", &CoinMove::_distance);
    t.Field("_moveSpeed", &CoinMove::_moveSpeed);
    t.Field("_targetTag", &CoinMove::_targetTag);
    t.Command("SetUICoordTo3D", &CoinMove::SetUICoordTo3D);
}
