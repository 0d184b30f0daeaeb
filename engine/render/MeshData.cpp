/*
 * Fits an axis-aligned box around the vertex positions, seeding it with the first vertex; an empty
 * mesh gets a zero box.
 */
#include "engine/render/MeshData.h"

#include <glm/common.hpp>

namespace engine::render {

void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0);
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

}  // namespace engine::render
