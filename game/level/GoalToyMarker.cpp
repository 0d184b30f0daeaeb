/*
 * Creates a cone next to the toy in the hierarchy, then places it again from the toy's world
 * position in each LateUpdate. Since the cone is a sibling and not a child, the marker passes its
 * own enabling, disabling and destruction on to it through `arrow`. Where `arrow` is empty, these
 * methods do nothing.
 */
#include "game/level/GoalToyMarker.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/MeshRenderer.h"

// The arrow stands beside the toy, not under it: it must not turn or shrink
// with the toy, nor be drawn in the toy's outline.
void GoalToyMarker::Start() {
    engine::GameObject* a = engine::GameObject::Create("GoalArrow", transform->Parent());
    auto* mesh = a->AddComponent<engine::MeshRenderer>();
    mesh->shape = engine::MeshShape::Cone;
    mesh->radius = 0.09f;
    mesh->height = 0.2f;
    mesh->material.baseColor = color;
    mesh->material.emission = engine::Color(color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1);
    mesh->material.roughness = 0.4f;
    mesh->castShadows = false;
    arrow = a;
    // Places the cone at once, so it doesn't stay where it was created until the next LateUpdate.
    LateUpdate();
}

void GoalToyMarker::LateUpdate() {
    engine::GameObject* a = arrow.Get();
    if (!a) return;
    // One sine turn per `period` seconds, which must not be zero. With 1.2, game time 0.3 is a
    // quarter turn and puts the cone 0.47 above the toy; at 0.9 it is 0.37.
    const float phase = static_cast<float>(engine::Time::GameTime()) * 6.2831853f / period;
    a->transform->SetPosition(transform->Position() + engine::Vector3(0, height + bob * std::sin(phase), 0));
    a->transform->SetRotation(engine::math::Euler(180, 0, 0));  // the cone's tip points down
}

void GoalToyMarker::OnEnable() {
    if (engine::GameObject* a = arrow.Get()) a->SetActive(true);
}

void GoalToyMarker::OnDisable() {
    if (engine::GameObject* a = arrow.Get()) a->SetActive(false);
}

void GoalToyMarker::OnDestroy() {
    if (engine::GameObject* a = arrow.Get()) engine::Object::Destroy(a);
}

CLAW_REGISTER_COMPONENT(GoalToyMarker) {
    t.Field("color", &GoalToyMarker::color);
    t.Field("height", &GoalToyMarker::height);
    t.Field("bob", &GoalToyMarker::bob);
    t.Field("period", &GoalToyMarker::period);
}
