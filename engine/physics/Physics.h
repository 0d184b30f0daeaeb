#pragma once
// Scene queries against the physics world. They see transforms as they are
// now: moved objects are synchronised before the query runs.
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

    // Bullet's per-second damping for a body's drag, which the engine applies
    // as the per-step factor 1 / (1 + drag × step).
    static float DampingForDrag(float drag, float step);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace engine
