/*
 * Passes the component's calls on to its Bullet body, which enabling adds to the PhysicsWorld and
 * disabling takes out. While the component is disabled no body is asked: velocities read as zero,
 * the pose comes from the transform, and pushes are lost. Velocity setters and AddForce also do
 * nothing while isKinematic is set.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {
PhysicsWorld::Impl& World() { return Engine::Current().System<PhysicsWorld>().Internal(); }
// The live Bullet body, built on demand so a fresh body can be pushed at once.
btRigidBody* Native(const Rigidbody* rb) {
    if (!rb->IsActiveAndEnabled()) return nullptr;
    // Const getters come through here too, so merely reading a velocity may build the body.
    return World().EnsureBody(const_cast<Rigidbody*>(rb)).body.get();
}
}  // namespace

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsWorld>().AddBody(this); }
void Rigidbody::OnDisable() { Engine::Current().System<PhysicsWorld>().RemoveBody(this); }

void Rigidbody::SetKinematic(bool value) {
    // Stored before the enabled check, so a switch made while disabled is kept in the field.
    isKinematic = value;
    if (!IsActiveAndEnabled()) return;
    BodyRec& b = World().EnsureBody(this);
    if (b.kinematic != value) World().ApplyKinematic(b);
}

Vector3 Rigidbody::Velocity() const {
    btRigidBody* b = Native(this);
    return b ? FromBt(b->getLinearVelocity()) : Vector3(0);
}
void Rigidbody::SetVelocity(const Vector3& v) {
    // Bullet does not move a sleeping body, so the new velocity needs the wake to take effect.
    if (btRigidBody* b = Native(this); b && !isKinematic) { b->setLinearVelocity(ToBt(v)); b->activate(true); }
}
Vector3 Rigidbody::AngularVelocity() const {
    btRigidBody* b = Native(this);
    return b ? FromBt(b->getAngularVelocity()) : Vector3(0);
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (btRigidBody* b = Native(this); b && !isKinematic) { b->setAngularVelocity(ToBt(w)); b->activate(true); }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = Native(this);
    if (!b || isKinematic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Bullet divides a force by the mass, so multiply by it first: 3 m/s² on a mass of 2 becomes a
    // force of 6.
    case ForceMode::Acceleration: b->applyCentralForce(f * (1.0f / b->getInvMass())); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    // Independent of mass; the linear factor scales each axis, so an axis with factor 0 gains no
    // speed.
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

Vector3 Rigidbody::Position() const {
    btRigidBody* b = Native(this);
    return b ? FromBt(b->getWorldTransform().getOrigin()) : transform->Position();
}
Quaternion Rigidbody::Rotation() const {
    btRigidBody* b = Native(this);
    return b ? FromBt(b->getWorldTransform().getRotation()) : transform->Rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
    transform->SetPosition(p);
    if (!IsActiveAndEnabled()) return;
    BodyRec& b = World().EnsureBody(this);
    // Starts from the simulated pose, so only the origin changes and the rotation stays.
    btTransform t = b.body->getWorldTransform();
    t.setOrigin(ToBt(p));
    b.motion.pose = t;
    b.body->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from this pose to its next one. Left behind, a 1
    // m jump would read as 50 m/s in a 0.02 s step.
    b.body->setInterpolationWorldTransform(t);
    World().world.updateSingleAabb(b.body.get());
    // A new world version keeps remembered rays from answering for the old place.
    World().Changed();
    // Taken after the transform was moved, so the record already counts this placement as seen.
    b.version = transform->Version();
    // A body put somewhere new wakes there, or it would hang where it was put.
    if (!isKinematic) b.body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Native(this);
    // A body that only wants to sleep still counts as awake.
    return b && !isKinematic && b->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::WakeUp() {
    if (btRigidBody* b = Native(this)) b->activate(true);
}

CLAW_REGISTER_COMPONENT_AS(Rigidbody, "Rigidbody") {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("continuous", &Rigidbody::continuous);
    t.Field("freezePositionX", &Rigidbody::freezePositionX);
    t.Field("freezePositionY", &Rigidbody::freezePositionY);
    t.Field("freezePositionZ", &Rigidbody::freezePositionZ);
    t.Field("freezeRotationX", &Rigidbody::freezeRotationX);
    t.Field("freezeRotationY", &Rigidbody::freezeRotationY);
    t.Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    t.Command("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
