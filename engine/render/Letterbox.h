#pragma once
// Shows the game's portrait frame on a target of another shape: while the
// frame leaves bars, the game is drawn into an offscreen frame of its own
// size, which is then set on the target over a backdrop in the colours of
// the cabinet's room and floor, with a soft shadow round it.
#include <memory>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/render/Shader.h"
#include "engine/ui/ScreenLayout.h"

namespace engine::render {

class RenderTarget;
class Renderer;

class Letterbox {
public:
    Letterbox();
    ~Letterbox();
    bool Initialize(std::string& error);
    void Release();

    // Points the renderer at the offscreen frame when `frame` leaves bars on its
    // target; false (nothing changed) when the frame is the whole target.
    bool Begin(Renderer& renderer, const GameFrame& frame);
    // Back to the real target: the backdrop (top to bottom), then the frame on it.
    void End(Renderer& renderer, Color top, Color bottom);

private:
    std::unique_ptr<RenderTarget> offscreen;
    Shader backdropShader;
    unsigned emptyVao = 0;
    unsigned savedFramebuffer = 0;
    int savedWidth = 0, savedHeight = 0;
    GameFrame placed;
};

}  // namespace engine::render
