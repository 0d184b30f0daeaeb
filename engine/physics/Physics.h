#pragma once
// Scene queries against the physics world. They see transforms as they are
// now, and only read: however many a frame asks, the simulation computes the
// same steps.
#include <limits>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the hit collider's transform
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

enum class QueryTriggers { Collide, Ignore };

class Physics {
public:
    static constexpr int AllLayers = ~0;
    // Every layer but 2, the one kept out of ray casts.
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Colliders touching or inside the sphere, in registration order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest collider along the ray; false (hit untouched) when none.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);

    // The same ray against the world as the last physics step left it, with
    // nothing moved since looked at: for a question asked every frame (what
    // lies below the claw) where gathering what moved would cost more than the
    // ray. Objects moved by code since that step are met where they were.
    static bool RaycastAsStepped(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                                 float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                 QueryTriggers triggers = QueryTriggers::Collide);

    // Bullet's per-second damping for a body's drag, which the engine applies
    // as the per-step factor 1 / (1 + drag × step).
    static float DampingForDrag(float drag, float step);

    // When a body goes to sleep: every body it touches moves slower than
    // these for this long. Short, as phone physics engines do it, so a pile
    // of spheres stops jittering and costs nothing a few seconds after it
    // lands (Bullet's own two seconds kept a pit awake for up to 14 s).
    static constexpr float SleepLinearSpeed = 0.2f;   // units per second
    static constexpr float SleepAngularSpeed = 1.0f;  // radians per second
    static constexpr float SleepSeconds = 0.4f;

    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace engine
