#include "game/ui/CoinMove.h"

#include <algorithm>
#include <cmath>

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

// Drawn towards the counter's point at 5 a second and, near the target,
// towards the target at _moveSpeed too: one exponential approach towards
// their weighted middle. A long frame is flown in short pieces, so whether
// the coin is still near the target is asked as often at any frame rate and
// the flight is the same at 15 frames a second as at 120.
void CoinMove::Update() {
    engine::Transform* target = _targetTransform.Get();
    if (!target) return;
    constexpr float kToCounter = 5.0f;
    constexpr float kLongestPiece = 1.0f / 120.0f;
    const float dt = engine::Time::DeltaTime();
    const int pieces = std::max(1, static_cast<int>(std::ceil(dt / kLongestPiece - 1e-4f)));
    const float piece = dt / static_cast<float>(pieces);
    engine::Vector3 p = transform->Position();
    const float radius2 = _distance * _distance;
    const engine::Vector3 targetPos = target->Position();
    for (int i = 0; i < pieces; ++i) {
        const float toTarget = DistanceSquared(p, targetPos) < radius2 ? std::max(_moveSpeed, 0.0f) : 0.0f;
        const float rate = kToCounter + toTarget;
        const engine::Vector3 goal = (_targetPosition * kToCounter + targetPos * toTarget) / rate;
        p += (goal - p) * engine::math::ApproachFactor(rate, piece);
    }
    transform->SetPosition(p);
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
