#include "engine/rope/Rope.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr int CordIterations = 8;
constexpr float CordDamping = 0.98f;

Rigidbody* DynamicBody(Transform* t) {
    auto* rb = t->gameObject->GetComponent<Rigidbody>();
    return rb && rb->IsActiveAndEnabled() && !rb->IsKinematic() ? rb : nullptr;
}
}  // namespace

void Rope::SetRestLength(float length) { restLength = std::max(length, minLength); }

Vector3 Rope::TopPoint() const { return transform->Position(); }

Vector3 Rope::EndPoint() const {
    Transform* e = end.Get();
    return e ? e->Position() + e->Rotation() * (endOffset * e->LossyScale()) : TopPoint() - Vector3(0, restLength, 0);
}

float Rope::CurrentLength() const { return glm::length(EndPoint() - TopPoint()); }

void Rope::OnEnable() { Engine::Current().System<PhysicsWorld>().AddHook(this); }
void Rope::OnDisable() { Engine::Current().System<PhysicsWorld>().RemoveHook(this); }

void Rope::AfterSimulationStep(float dt) {
    if (!end) return;
    // The top and the end are world positions down long chains, read for
    // every step: each is read once, and again only when holding the end moved it.
    Vector3 top = TopPoint();
    const Vector3 topVelocity = hasLastTop && dt > 0 ? (top - lastTop) / dt : Vector3(0);
    lastTop = top;
    hasLastTop = true;
    Vector3 bottom = EndPoint();
    if (HoldEnd(top, bottom, topVelocity)) {
        // Moving the end moves the top only when the top hangs below the end.
        if (transform->IsChildOf(end.Get())) top = TopPoint();
        bottom = EndPoint();
    }
    StepCord(dt, top, bottom);
}

// The rope pulls, never pushes: a stretched end is put back on the sphere of
// the rest length and loses its speed away from the (moving) top, which is
// what makes it swing after the holder.
bool Rope::HoldEnd(const Vector3& top, const Vector3& attach, const Vector3& topVelocity) {
    Transform* e = end.Get();
    if (Rigidbody* rb = DynamicBody(e)) {
        const Vector3 d = attach - top;
        const float len = glm::length(d);
        if (len <= restLength || len < 1e-6f) return false;
        const Vector3 n = d / len;
        rb->SetPosition(rb->Position() + n * (restLength - len));
        const Vector3 v = rb->Velocity();
        const float outward = glm::dot(v - topVelocity, n);
        rb->SetVelocity(outward > 0 ? v - n * outward : v);
        return true;
    }
    e->SetPosition(e->Position() + (top - Vector3(0, restLength, 0) - attach));
    return true;
}

// A slack cord sags between the two ends; a taut one lies straight.
void Rope::StepCord(float dt, const Vector3& top, const Vector3& bottom) {
    const int n = std::max(segmentCount, 1);
    if (points.size() != static_cast<size_t>(n + 1)) {
        points.resize(static_cast<size_t>(n + 1));
        for (int i = 0; i <= n; ++i) points[static_cast<size_t>(i)] = glm::mix(top, bottom, static_cast<float>(i) / n);
        previous = points;
    }
    const Vector3 g = Engine::Current().System<PhysicsWorld>().Gravity() * dt * dt;
    const CordInputs inputs{top, bottom, g, dt, restLength, n};
    if (cordStill && inputs == stillAt) return;
    pointsBefore = points;
    previousBefore = previous;
    for (size_t i = 1; i < points.size() - 1; ++i) {
        const Vector3 p = points[i];
        points[i] += (points[i] - previous[i]) * CordDamping + g;
        previous[i] = p;
    }
    const float seg = restLength / static_cast<float>(n);
    for (int it = 0; it < CordIterations; ++it) {
        points.front() = top;
        points.back() = bottom;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Vector3 d = points[i + 1] - points[i];
            const float len = glm::length(d);
            if (len <= seg || len < 1e-6f) continue;
            const Vector3 fix = d * ((len - seg) / len);
            const bool pinA = i == 0, pinB = i + 1 == points.size() - 1;
            if (pinA && !pinB) points[i + 1] -= fix;
            else if (pinB && !pinA) points[i] += fix;
            else if (!pinA) { points[i] += fix * 0.5f; points[i + 1] -= fix * 0.5f; }
        }
    }
    points.front() = top;
    points.back() = bottom;
    cordStill = points == pointsBefore && previous == previousBefore;
    stillAt = inputs;
}

CLAW_REGISTER_COMPONENT_AS(Rope, "Rope") {
    t.Field("restLength", &Rope::restLength);
    t.Field("minLength", &Rope::minLength);
    t.Field("end", &Rope::end);
    t.Field("endOffset", &Rope::endOffset);
    t.Field("segmentCount", &Rope::segmentCount);
    t.Command("SetRestLength", &Rope::SetRestLength);
}

}  // namespace engine
