#pragma once
// Builds the primitive shapes with smooth normals where the surface is curved.
// Tessellation is modest: smooth normals hide the facets, and software GL
// shades vertices on the calling thread.
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {
class MeshRenderer;
}

namespace engine::render {

class MeshBuilder {
public:
    static MeshData Box(const Vector3& size);
    static MeshData Plane(float sizeX, float sizeZ);
    static MeshData Sphere(float radius, int slices = 24, int stacks = 14);
    static MeshData Capsule(float radius, float height, int slices = 24, int capStacks = 6);
    static MeshData Cylinder(float radius, float height, int slices = 24);
    static MeshData Cone(float radius, float height, int slices = 24);
    static MeshData Torus(float radius, float tubeRadius, int rings = 32, int sides = 12);
    // Hull of the points; empty when they span no volume (fewer than four, or flat).
    static MeshData ConvexHull(const std::vector<Vector3>& points);
    // The mesh a renderer component describes, offset by its centre.
    static MeshData For(const MeshRenderer& renderer);
    // The same shape with round parts cut coarser, for the shadow map: its soft, filtered edges
    // hide the facets, and the coarse mesh lies inside the fine one so a surface never shadows itself.
    static MeshData ForShadow(const MeshRenderer& renderer);
};

}  // namespace engine::render
