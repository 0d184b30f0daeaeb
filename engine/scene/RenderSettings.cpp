/*
 * Copies the scene's settings into a plain AmbientLight, so callers hold no pointer into the scene
 * and need no null check. Without a running engine or a settings component, the defaults of
 * AmbientLight come back.
 */
#include "engine/scene/RenderSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

AmbientLight RenderSettings::Current() {
    AmbientLight a;
    if (!Engine::HasCurrent()) return a;
    if (auto* s = Engine::Current().FindObjectOfType<RenderSettings>()) {
        a.skyColor = s->skyColor;
        a.groundColor = s->groundColor;
        a.intensity = s->ambientIntensity;
        a.background = s->background;
    }
    return a;
}

CLAW_REGISTER_COMPONENT(RenderSettings) {
    t.Field("skyColor", &RenderSettings::skyColor);
    t.Field("groundColor", &RenderSettings::groundColor);
    t.Field("ambientIntensity", &RenderSettings::ambientIntensity);
    t.Field("background", &RenderSettings::background);
}

}  // namespace engine
