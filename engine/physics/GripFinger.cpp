/*
 * Enters each claw finger in the physics world while it is enabled and registers its pose and grip
 * settings by name. The world gets a plain pointer, so the removal on disable must mirror the add.
 */
#include "engine/physics/GripFinger.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void GripFinger::OnEnable() { Engine::Current().System<PhysicsWorld>().AddFinger(this); }
void GripFinger::OnDisable() { Engine::Current().System<PhysicsWorld>().RemoveFinger(this); }

CLAW_REGISTER_COMPONENT_AS(GripFinger, "GripFinger") {
    t.Field("group", &GripFinger::group);
    t.Field("openEuler", &GripFinger::openEuler);
    t.Field("closedEuler", &GripFinger::closedEuler);
    t.Field("gripForce", &GripFinger::gripForce);
    t.Field("minClosure", &GripFinger::minClosure);
    t.Field("firmClosure", &GripFinger::firmClosure);
    t.Field("weakHoldSeconds", &GripFinger::weakHoldSeconds);
}

}  // namespace engine
