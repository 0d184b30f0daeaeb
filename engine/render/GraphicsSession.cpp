/*
 * Open brings up the window, the renderer, an optional offscreen target and the debug overlay, in
 * that order because each needs the GL context made by the window. Close undoes this while the
 * context is still alive. The engine holds the window and renderer as systems and this class keeps
 * plain pointers to them, while the offscreen target is its own.
 */
#include "engine/render/GraphicsSession.h"

#include "engine/core/Engine.h"
#include "engine/scene/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine::render {

GraphicsSession::GraphicsSession() = default;
GraphicsSession::~GraphicsSession() { Close(); }

bool GraphicsSession::Open(const GraphicsOptions& o, std::string& error) {
    options = o;
    Engine& eng = Engine::Current();
    platform::WindowOptions wo;
    wo.hidden = o.offscreen;
    wo.vsync = o.vsync;
    // A fixed size is ignored offscreen, where the width and height go to the target instead of
    // the window.
    if (o.fixedWindowSize && !o.offscreen) {
        wo.logicalWidth = o.width;
        wo.logicalHeight = o.height;
        wo.fitToDesktop = false;
    }
    window = &eng.System<platform::Window>();  // first system: its events lead every frame
    // On failure the window pointer stays set, so Close or the destructor still cleans up whatever
    // was opened before the failing step.
    if (!window->Open(wo, error)) return false;
    renderer = &eng.System<Renderer>();
    if (!renderer->Initialize(error)) return false;
    if (o.offscreen) {
        target = std::make_unique<RenderTarget>(o.width, o.height);
        if (!target->Complete()) {
            error = "cannot make a " + std::to_string(o.width) + "x" + std::to_string(o.height) + " offscreen framebuffer";
            return false;
        }
        // The game sees its portrait frame of the picture, as it would in a window of that shape.
        const GameFrame frame = ScreenLayout::Fit(o.width, o.height);
        renderer->SetTarget(target->Framebuffer(), o.width, o.height);
        renderer->SetFrame(frame);
        Screen::SetSize(frame.width, frame.height);
    } else {
        FollowWindowSize();
    }
    eng.System<DebugOverlay>().Attach(*window, *renderer);
    return true;
}

void GraphicsSession::FollowWindowSize() {
    // Offscreen, the target keeps its fixed size, so the window's size must not replace it.
    if (target || !window || !renderer) return;
    renderer->SetTarget(0, window->DrawableWidth(), window->DrawableHeight());
    renderer->SetFrame(window->Frame());
}

PixelImage GraphicsSession::ReadOffscreen() const {
    if (!target) return {};
    return Screenshot::ReadFramebuffer(target->Framebuffer(), target->Width(), target->Height());
}

void GraphicsSession::FinishFrame() {
    if (renderer) renderer->FinishFrame();
}

void GraphicsSession::Close() {
    // The window pointer marks an open session, so a repeated Close, or one before Open, does
    // nothing and does not touch the engine.
    if (!window) return;
    Engine& eng = Engine::Current();
    if (auto* overlay = eng.FindSystem<DebugOverlay>()) overlay->Detach();
    if (renderer) renderer->Shutdown();
    target.reset();
    window->Close();
    window = nullptr;
    renderer = nullptr;
}

}  // namespace engine::render
