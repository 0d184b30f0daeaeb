/*
 * Opens the SDL window and its OpenGL context, turns SDL events into window state and input, and
 * keeps the game's frame matched to the drawable. Open must succeed before the rest has anything
 * to work on. Each frame BeginFrame drains the event queue through Handle and then checks the
 * drawable's size; Present swaps the buffers at the end. Size changes from events, full screen or
 * that check meet in UpdateDrawableSize, which passes the new frame to the input, the Screen and
 * the web page.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"
#include "engine/scene/Screen.h"

namespace engine::platform {

namespace {
// The largest size of the logical aspect that fits the usable desktop.
void FitToDesktop(int& w, int& h) {
    // With 1920x1040 usable and a 720x1280 request, the height decides: 0.92 * 1040 / 1280 is
    // about 0.7475, giving 538x956. The 1.0 in the list means a window is only ever shrunk.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.h) / static_cast<float>(h),
                            0.92f * static_cast<float>(usable.w) / static_cast<float>(w)});
    // The floors win over the fit, so on a very small desktop the window may still be larger than
    // the usable area.
    w = std::max(180, static_cast<int>(static_cast<float>(w) * scale));
    h = std::max(320, static_cast<int>(static_cast<float>(h) * scale));
}
}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that show nothing; a visible window needs a real display.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (!o.hidden && (name == "offscreen" || name == "dummy" || name == "evdev")) {
        error = "there is no display to open a window on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // The result is ignored on purpose: a machine without sensors still gets its window.
    SDL_InitSubSystem(SDL_INIT_SENSOR);  // the gyroscope, where there is one
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
#ifdef __EMSCRIPTEN__
    // OpenGL ES 3.0, which the browser gives as WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes when the window and context are made, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    int w = o.logicalWidth, h = o.logicalHeight;
    if (o.fitToDesktop && !o.hidden) FitToDesktop(w, h);
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why the two sizes are kept apart below.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        // Without a context the window is dropped too, so IsOpen stays false after a failure.
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    // Adaptive vsync where offered, plain vsync otherwise; hidden windows never wait.
    if (o.vsync && !o.hidden && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (o.hidden) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(window, 180, 320);
    // Set before UpdateDrawableSize below, which reads it to decide whether the Screen's size may
    // be touched.
    hidden = o.hidden;
    input.OpenSensors();
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
    UpdateDrawableSize();
    return true;
}

// Input goes first, while SDL's subsystems are still up, and the context goes before its window.
// The pointers end as null, so the destructor's call after an explicit Close skips the SDL
// teardown.
void Window::Close() {
    input.Close();
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR);
    context = nullptr;
    window = nullptr;
}

// Reads the real pixel size, then derives everything that depends on it; the input needs the new
// frame before it is fed further events.
void Window::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    frame = ScreenLayout::Fit(drawableWidth, drawableHeight, WebPage::Insets());
    input.SetFrame(frame);
    if (!hidden) Screen::SetSize(frame.width, frame.height);
    const float css = WebPage::PixelsPerCssPixel();
    // The question is put in CSS pixels, not drawable ones: a 2532x1170 drawable at 3 pixels per
    // CSS pixel is judged as 844x390.
    const bool turn = !hidden && ScreenLayout::AsksToTurn(static_cast<int>(std::lround(drawableWidth / css)),
                                                          static_cast<int>(std::lround(drawableHeight / css)),
                                                          WebPage::Turnable());
    // The page is told only when the answer changes, not on each resize.
    if (turn != asksToTurn) {
        asksToTurn = turn;
        WebPage::ShowTurnScreen(turn);
    }
}

void Window::BeginFrame() {
    if (!window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    FollowDrawableSize();
}

// Without a window manager a window can change size with no event to say so
// (or with one that comes before the change): the layout follows the
// drawable's real size, read every frame.
void Window::FollowDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // After a size event already handled this frame the numbers agree, and the layout is not done
    // twice.
    if (w != drawableWidth || h != drawableHeight) UpdateDrawableSize();
}

// Window state and the F11 and F1 keys are dealt with before the filter is asked, so a filter that
// swallows an event cannot stop a resize or a close. What the filter lets through goes on to the
// input.
void Window::Handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        closeRequested = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateDrawableSize(); break;
            case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
            case SDL_WINDOWEVENT_RESTORED: minimized = false; break;
            case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
            default: break;
        }
    }
    // Repeats are skipped, or holding F11 would flip full screen over and over.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        if (e.key.keysym.sym == SDLK_F1 && onFunctionKey) onFunctionKey(SDLK_F1);
    }
    if (eventFilter && eventFilter(e)) return;
    int ww = 0, wh = 0;
    // Window units and drawable pixels can differ, say 360x640 against 720x1280, so the input gets
    // both sizes.
    SDL_GetWindowSize(window, &ww, &wh);
    input.Feed(e, Vector2(static_cast<float>(ww), static_cast<float>(wh)),
               Vector2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)));
}

void Window::Present() {
    if (!window) return;
    SDL_GL_SwapWindow(window);
    WebPage::FramePresented();
}

void Window::WaitWhileMinimized(const std::function<bool()>& stop) {
#ifdef __EMSCRIPTEN__
    return;  // the browser stops calling frames while the page is hidden; nothing may block here
#endif
    if (!minimized || !window) return;
    // Paired with the broadcast after the loop, which is reached whether the window was restored,
    // closed or `stop` ended the wait.
    Engine::Current().BroadcastApplicationPause(true);
    SDL_Event e;
    constexpr int kWakeMs = 100;
    // The restore event comes through Handle, which clears `minimized`. The timeout lets `stop` be
    // asked about ten times a second even when no event arrives.
    while (minimized && !closeRequested && !(stop && stop()))
        if (SDL_WaitEventTimeout(&e, kWakeMs)) Handle(e);
    Engine::Current().BroadcastApplicationPause(false);
}

// Leaving full screen puts the window back where and as large as it was: a
// display without a window manager would otherwise leave it covering the screen.
void Window::ToggleFullscreen() {
    if (!window) return;
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Saved only on the way in; on the way out these calls would store the full screen's own
    // geometry.
    if (!full) {
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    }
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A width or height of zero means no windowed size was ever saved.
    if (full && windowedWidth > 0 && windowedHeight > 0) {
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        SDL_SetWindowPosition(window, windowedX, windowedY);
    }
    UpdateDrawableSize();
}

bool Window::IsFullscreen() const {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine::platform
