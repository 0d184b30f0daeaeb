#pragma once
// Marks a claw finger for the physics grip. Put it on a finger object that has
// a (non-trigger) collider and is a child of the claw head's Rigidbody.
//
// How far the finger is closed is read from its local rotation between
// `openEuler` and `closedEuler`. While the fingers of one `group` are at least
// `minClosure` closed and two of them touch a dynamic body from opposite sides,
// the body is held to the claw head by a soft constraint that pulls with at
// most the touching fingers' summed `gripForce` (newtons); a load it cannot
// hold sags away and tears off. Below
// `firmClosure` the grip is weak: it holds for `weakHoldSeconds`, then slips,
// and that body is not taken again until the fingers open. Opening the fingers
// below `minClosure` drops whatever they hold. Game code never attaches anything.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class GripFinger : public Component {
public:
    std::string group = "claw";
    Vector3 openEuler{0, 0, 0};
    Vector3 closedEuler{0, 0, 0};
    float gripForce = 30.0f;
    float minClosure = 0.5f;
    float firmClosure = 0.9f;
    float weakHoldSeconds = 0.6f;

    // 0 fully open … 1 fully closed, from the current local rotation.
    float Closure() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
