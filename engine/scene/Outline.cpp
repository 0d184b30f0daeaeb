/*
 * Registers Outline with its colour and width as named fields.
 */
#include "engine/scene/Outline.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Outline) {
    t.Field("color", &Outline::color);
    t.Field("width", &Outline::width);
}

}  // namespace engine
