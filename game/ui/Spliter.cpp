/*
 * Empties its transform on every update by moving the children to the top level of the scene.
 */
#include "game/ui/Spliter.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"

// Child 0 is taken each time because a child that leaves makes the next one first.
void Spliter::Update() {
    while (transform->ChildCount() > 0) transform->GetChild(0)->SetParent(nullptr, true);
}

CLAW_REGISTER_COMPONENT(Spliter) {
    t.Field("textColor", &Spliter::textColor);
    t.Field("backgroundColor", &Spliter::backgroundColor);
    t.Field("textAlignment", &Spliter::textAlignment);
    t.Field("extend", &Spliter::extend);
}
