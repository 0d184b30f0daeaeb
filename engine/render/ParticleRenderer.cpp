/*
 * Turns live particles into camera-facing quads on the CPU and draws them in one call. Initialize
 * must succeed first, since it builds the shader and records the vertex layout that Draw relies
 * on. Each Draw refills the vertex list for the given view, because the corners depend on that
 * camera's axes, then uploads and blends it without sorting.
 */
#include "engine/render/ParticleRenderer.h"

#include <cstddef>
#include "engine/render/Gl.h"

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderSources.h"

namespace engine::render {

// Both names stay zero until Initialize generates them, so destruction after a failed shader build
// deletes nothing.
ParticleRenderer::~ParticleRenderer() {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool ParticleRenderer::Initialize(std::string& error) {
    if (!shader.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, cx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, r)));
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::Draw(Renderer& renderer, const CameraView& view) {
    vertices.clear();
    // The camera's right and up axes in world space are the view matrix's first two rows.
    Vector3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    Vector3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    for (ParticleSystem* ps : Engine::Current().FindObjectsOfType<ParticleSystem>())
        for (const Particle& p : ps->Particles()) {
            Vector3 c = ps->WorldPosition(p);
            float h = p.size * 0.5f;
            // Fades out over the last part of its life instead of popping away.
            float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            // Full strength up to 70% of life, then linear to zero: at life 0.85 the fade is 0.15
            // / 0.3 = 0.5. A lifetime of zero or less counts as life 1, hence invisible.
            float fade = life > 0.7f ? std::max(0.0f, (1.0f - life) / 0.3f) : 1.0f;
            Color col = p.color;
            auto v = [&](float cx, float cy) {
                Vector3 q = c + (right * cx + up * cy) * h;
                return ParticleVertex{q.x, q.y, q.z, cx, cy, col.r, col.g, col.b, col.a * fade};
            };
            ParticleVertex a = v(-1, -1), b = v(1, -1), d = v(1, 1), e = v(-1, 1);
            vertices.insert(vertices.end(), {a, b, d, a, d, e});
        }
    if (vertices.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against scene depth but do not write it, so overlapping quads cannot
    // cut each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so coverage accumulates: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader.Use();
    shader.Set("uViewProj", view.projection * view.view);
    glBindVertexArray(vao);
    // The vertex array does not remember this binding, and glBufferData writes to whichever buffer
    // is bound.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    renderer.CountDrawCall();
    // Restored because a later depth clear also obeys this mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine::render
