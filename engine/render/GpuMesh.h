#pragma once
// A mesh uploaded to the GPU: vertex array with position (location 0) and
// normal (location 1), and its index buffer.
#include "engine/render/MeshData.h"

namespace engine::render {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;
    void DrawInstanced(int count) const;
    Vector3 BoundsMin() const { return boundsMin; }
    Vector3 BoundsMax() const { return boundsMax; }
    int IndexCount() const { return indexCount; }

private:
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    Vector3 boundsMin, boundsMax;
};

}  // namespace engine::render
