#pragma once
// A rope hanging from this object's position. Its end carries `end` (the claw
// head): a dynamic Rigidbody there swings on the rope and is pulled back onto
// it after every physics step, so the rope never stretches past `restLength`;
// an end without a dynamic body simply hangs straight below. The cord between
// is a small chain of points for drawing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsStepHook.h"

namespace engine {

class Rope : public Component, public PhysicsStepHook {
public:
    float restLength = 1.0f;
    float minLength = 0.05f;
    Ref<Transform> end;
    Vector3 endOffset{0, 0, 0};  // where the rope holds the end, in its local frame
    int segmentCount = 8;

    float RestLength() const { return restLength; }
    void SetRestLength(float length);
    // Distance from the top to the end's attach point right now.
    float CurrentLength() const;
    Vector3 TopPoint() const;
    Vector3 EndPoint() const;
    // The cord from the top to the end, segmentCount + 1 points.
    const std::vector<Vector3>& Points() const { return points; }

    void OnEnable() override;
    void OnDisable() override;
    void AfterSimulationStep(float dt) override;

private:
    // Pulls the end back onto the rope; true when it moved the end.
    bool HoldEnd(const Vector3& top, const Vector3& attach, const Vector3& topVelocity);
    void StepCord(float dt, const Vector3& top, const Vector3& bottom);

    std::vector<Vector3> points;
    std::vector<Vector3> previous;
    Vector3 lastTop{0, 0, 0};
    bool hasLastTop = false;
    // A cord whose last step changed none of its points comes out of a step
    // with the same inputs unchanged again: that step is left out.
    struct CordInputs {
        Vector3 top, bottom, gravity;
        float dt = 0, restLength = 0;
        int segments = 0;
        bool operator==(const CordInputs&) const = default;
    };
    CordInputs stillAt;
    bool cordStill = false;
    std::vector<Vector3> pointsBefore, previousBefore;
};

}  // namespace engine
