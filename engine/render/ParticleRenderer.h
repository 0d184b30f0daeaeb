#pragma once
// Particle systems drawn as soft camera-facing billboards after the glass.
#include <string>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Shader.h"

namespace engine::render {

class Renderer;

struct ParticleVertex {
    float x, y, z;
    float cx, cy;  // corner of the quad, -1..1
    float r, g, b, a;
};

class ParticleRenderer {
public:
    ~ParticleRenderer();
    bool Initialize(std::string& error);
    void Draw(Renderer& renderer, const CameraView& view);

private:
    Shader shader;
    unsigned vao = 0, vbo = 0;
    std::vector<ParticleVertex> vertices;
};

}  // namespace engine::render
