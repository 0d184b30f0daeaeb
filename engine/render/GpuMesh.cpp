/*
 * Uploads a mesh's vertices and indices once, records their layout in a vertex array, and draws
 * from that with a single bind; creation, drawing and destruction all need the GL context to be
 * current.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>
#include "engine/render/Gl.h"

namespace engine::render {

GpuMesh::GpuMesh(const MeshData& data)
    : indexCount(static_cast<int>(data.indices.size())), boundsMin(data.boundsMin), boundsMax(data.boundsMax) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    // Bound before the buffers because the vertex array remembers the index buffer bound while it
    // is active, and each attribute pointer captures the current vertex buffer.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Unbound last, so a later index buffer bind elsewhere does not change this mesh.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ebo);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// Leaves the vertex array bound; the next draw must bind its own.
void GpuMesh::Draw() const {
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::DrawInstanced(int count) const {
    glBindVertexArray(vao);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine::render
