/*
 * Begin redirects the renderer to an offscreen frame when the target has room left around it, and
 * End restores the target, paints the backdrop and copies the frame into place. End may follow
 * only a Begin that returned true, as it relies on the offscreen frame and the target details
 * saved there. The offscreen frame is kept from one use to the next and made anew when its size
 * changes.
 */
#include "engine/render/Letterbox.h"

#include "engine/render/Gl.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine::render {

namespace {
// One triangle covers the whole target without a vertex buffer: vertex IDs 0, 1 and 2 give p =
// (0,0), (2,0) and (0,2), hence corners (-1,-1), (3,-1) and (-1,3), and the parts beyond 1 are
// clipped.
const char* const kBackdropVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The room's colour above, its floor's below, a shade deeper than the game's
// own, in wide diagonal bands like a games hall's wall; the frame casts a
// soft shadow on it.
const char* const kBackdropFragment = R"(
uniform vec4 uTop;
uniform vec4 uBottom;
uniform vec2 uTarget;
uniform vec4 uFrame;
out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    float height = p.y / max(uTarget.y, 1.0);
    vec3 c = mix(uBottom.rgb * 0.7, uTop.rgb * 0.82, height);
    float band = step(0.5, fract((p.x + p.y) / (0.06 * max(uTarget.y, 1.0))));
    c *= mix(0.94, 1.0, band);
    vec2 outside = max(max(uFrame.xy - p, p - (uFrame.xy + uFrame.zw)), vec2(0.0));
    float reach = 0.03 * max(uTarget.y, 1.0);
    c *= mix(0.55, 1.0, smoothstep(0.0, reach, length(outside)));
    fragColor = vec4(c, 1.0);
}
)";
}  // namespace

Letterbox::Letterbox() = default;
Letterbox::~Letterbox() { Release(); }

bool Letterbox::Initialize(std::string& error) {
    if (!backdropShader.Build("backdrop", kBackdropVertex, kBackdropFragment, error)) return false;
    // Core profile GL refuses to draw with no vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVao);
    return true;
}

void Letterbox::Release() {
    offscreen.reset();
    backdropShader.Release();
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    emptyVao = 0;
}

bool Letterbox::Begin(Renderer& r, const GameFrame& frame) {
    const int w = r.TargetWidth(), h = r.TargetHeight();
    if (!frame.LeavesBars(w, h) || frame.width <= 0 || frame.height <= 0) return false;
    if (!offscreen || offscreen->Width() != frame.width || offscreen->Height() != frame.height) {
        offscreen = std::make_unique<RenderTarget>(frame.width, frame.height);
        // If the framebuffer cannot be made, the renderer has not been touched yet, and false lets
        // the caller draw straight to the target.
        if (!offscreen->Complete()) {
            offscreen.reset();
            return false;
        }
    }
    savedFramebuffer = r.TargetFramebuffer();
    savedWidth = w;
    savedHeight = h;
    placed = frame;
    r.SetTarget(offscreen->Framebuffer(), frame.width, frame.height);
    return true;
}

void Letterbox::End(Renderer& r, Color top, Color bottom) {
    r.SetTarget(savedFramebuffer, savedWidth, savedHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, savedFramebuffer);
    glViewport(0, 0, savedWidth, savedHeight);
    // The game's drawing may leave these on. Depth, blending or culling could spoil the backdrop,
    // and a scissor box would clip both it and the copy.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    backdropShader.Use();
    backdropShader.Set("uTop", top);
    backdropShader.Set("uBottom", bottom);
    // Band and shadow sizes follow the target's height: at 1000 pixels the bands repeat every 60
    // pixels of x + y, and the shadow fades from 0.55 at the frame's edge to full brightness 30
    // pixels out.
    backdropShader.Set("uTarget", Vector2(static_cast<float>(savedWidth), static_cast<float>(savedHeight)));
    // The shader compares this with gl_FragCoord, so the frame's y counts up from the bottom of
    // the target, as it does in the copy below.
    backdropShader.Set("uFrame", Vector4(static_cast<float>(placed.x), static_cast<float>(placed.y),
                                         static_cast<float>(placed.width), static_cast<float>(placed.height)));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    r.CountDrawCall();
    // Same size on both sides: a plain copy, pixel for pixel.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, savedFramebuffer);
    glBlitFramebuffer(0, 0, placed.width, placed.height, placed.x, placed.y, placed.x + placed.width,
                      placed.y + placed.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, savedFramebuffer);
}

}  // namespace engine::render
