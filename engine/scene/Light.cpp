/*
 * Gives the light's direction as a unit vector taken from its transform, and looks up the light in
 * the current engine. Main returns null when no engine is running, so callers must check it.
 */
#include "engine/scene/Light.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

Vector3 Light::Direction() const { return glm::normalize(transform->Forward()); }

Light* Light::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().FindObjectOfType<Light>();
}

CLAW_REGISTER_COMPONENT(Light) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength);
    t.Field("shadowSoftness", &Light::shadowSoftness);
}

}  // namespace engine
