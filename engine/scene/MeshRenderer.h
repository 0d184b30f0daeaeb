#pragma once
// What a mesh looks like: a primitive shape (or a convex hull of points) with
// its dimensions in the object's local space, and a material. Game code sets
// these; the renderer reads them every frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, Torus, Plane, ConvexHull };

struct Material {
    Color baseColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
    float roughness = 0.6f;  // 0 mirror-like highlight, 1 fully matte
    float metallic = 0.0f;
    Color emission = Color(0, 0, 0, 1);  // added light; its alpha is ignored
    float alpha = 1.0f;                  // below 1 only when transparent
    bool transparent = false;            // glass: blended, drawn after the opaque meshes
};

// The fields that decide a mesh's geometry: a copy tells cheaply whether the shape has changed.
struct MeshGeometry {
    MeshShape shape = MeshShape::Box;
    Vector3 size{1, 1, 1};
    float radius = 0.5f, height = 1.0f, tubeRadius = 0.15f;
    std::vector<Vector3> points;
    Vector3 center{0, 0, 0};
};

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    // Box: full extents. Plane: x and z extents (y ignored), facing +y.
    Vector3 size{1, 1, 1};
    // Sphere, capsule, cylinder, cone: radius; torus: radius of the ring's centre line.
    float radius = 0.5f;
    // Capsule (end to end), cylinder and cone: height along local y.
    float height = 1.0f;
    // Torus: radius of the tube.
    float tubeRadius = 0.15f;
    // ConvexHull: points in local space; the hull around them is drawn.
    std::vector<Vector3> points;
    Vector3 center{0, 0, 0};  // local offset of the shape from the transform
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    // Whether a transparent material puts this mesh in the blended pass.
    bool IsTransparent() const { return material.transparent && material.alpha < 0.999f; }
    // A key that changes whenever the shape's geometry does (mesh cache).
    std::string GeometryKey() const;
    MeshGeometry Geometry() const { return {shape, size, radius, height, tubeRadius, points, center}; }
    // Whether the geometry is still `g` (compared in place, without building a key or a copy).
    bool HasGeometry(const MeshGeometry& g) const {
        return shape == g.shape && size == g.size && radius == g.radius && height == g.height &&
               tubeRadius == g.tubeRadius && center == g.center && points == g.points;
    }
};

}  // namespace engine
