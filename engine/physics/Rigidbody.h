#pragma once
// A simulated body. Its colliders are those on its object and on child objects
// (a compound shape). Dynamic bodies write their pose to the transform every
// physics step; kinematic bodies follow their transform; moving a dynamic
// body's transform from code teleports it.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    // The settings, mass to freezeRotationZ, may be written at any time and
    // take effect at the next physics step; the physics compares them as one
    // run of bytes every step, so a new setting goes between these.
    float mass = 1.0f;
    float drag = 0.0f;          // linear, per second, as velocity /= 1 + drag × step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;   // authored start state; switch with SetKinematic
    bool continuous = false;    // swept collision for small fast bodies
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& w);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // The simulated pose; the transform matches it after every step.
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Places the body (and its transform) at once, keeping its velocity.
    void SetPosition(const Vector3& p);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
