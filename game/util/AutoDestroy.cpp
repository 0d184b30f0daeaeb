#include "game/util/AutoDestroy.h"

#include "engine/content/ComponentRegistry.h"

// Every enable asks again; an earlier request still stands.
void AutoDestroy::OnEnable() { engine::Object::Destroy(gameObject, sec); }

CLAW_REGISTER_COMPONENT(AutoDestroy) { t.Field("sec", &AutoDestroy::sec); }
