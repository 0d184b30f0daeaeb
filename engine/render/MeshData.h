#pragma once
// Triangle meshes on the CPU: positions, normals, indices (counter-clockwise
// when seen from outside). Built once per distinct shape and uploaded.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine::render {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};

    void ComputeBounds();
    bool Empty() const { return indices.empty(); }
};

}  // namespace engine::render
