#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"

namespace app {

using engine::Engine;

bool WindowedRun::Open(const Options& o, std::string& error) {
    options = o;
    engine::render::GraphicsOptions go;
    go.offscreen = !o.screenshot.empty();
    go.width = o.width > 0 ? o.width : kShotWidth;
    go.height = o.height > 0 ? o.height : kShotHeight;
    go.fixedWindowSize = o.width > 0;
    if (!graphics.Open(go, error)) return false;
    // Sound is for players: screenshots stay silent. Without a device the game plays on mute.
    std::string why;
    if (!go.offscreen && !Engine::Current().System<engine::platform::Audio>().Open(why))
        engine::Log::Warning("sound is off: " + why);
    return true;
}

void WindowedRun::Loop(Engine& eng, long long& frames, const volatile std::sig_atomic_t& stop,
                       std::function<void(int status)> done) {
    engine::platform::Window& window = *graphics.GetWindow();
    bool shot = !options.screenshot.empty();
    long long frameLimit = options.frames ? *options.frames : (shot ? kShotFrames : -1);
    using Clock = std::chrono::steady_clock;
    auto last = std::make_shared<Clock::time_point>(Clock::now());
    // One frame per call: the platform's main loop runs it (on the web, the browser does).
    auto frame = [this, &eng, &frames, &window, &stop, shot, frameLimit, last, paused = false, pausedWidth = 0, pausedHeight = 0]() mutable {
        if (window.CloseRequested() || eng.QuitRequested() || stop) return false;
        if (frameLimit >= 0 && frames >= frameLimit) return false;
        if (options.seconds && eng.GetTime().time + 1e-9 >= *options.seconds) return false;
        window.WaitWhileMinimized([&stop] { return stop != 0; });
        if (stop) return false;
        graphics.FollowWindowSize();
        // Held sideways, the phone shows the page's "turn" screen and the game
        // waits under it: only the window's events are read, so turning back
        // is seen, and the time spent waiting is no frame's time.
        if (window.AsksToTurn()) {
            if (!paused) eng.BroadcastApplicationPause(true);
            // Drawn once at the new shape with no time passing, so the game
            // under the screen is the game as it stands, not a stretched picture.
            const int w = window.DrawableWidth(), h = window.DrawableHeight();
            if (!paused || w != pausedWidth || h != pausedHeight) {
                eng.Frame(0);
                window.Present();
                pausedWidth = w;
                pausedHeight = h;
            }
            paused = true;
            window.BeginFrame();
            *last = Clock::now();
            return true;
        }
        if (paused) eng.BroadcastApplicationPause(false);
        paused = false;
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - *last).count();
        *last = now;
        // Screenshots step like headless runs, so the same frames give the same picture.
        eng.Frame(shot ? eng.Settings().headlessStep : dt);
        ++frames;
        if (shot) {
            graphics.FinishFrame();  // never presented, so nothing else bounds the queued work
            return true;
        }
        window.Present();
        double fps = eng.TargetFrameRate() > 0 ? eng.TargetFrameRate() : 60;
        if (options.fps) fps = std::min(fps, *options.fps);  // trying a slow phone by hand
        engine::platform::MainLoop::Pace(std::chrono::duration<double>(Clock::now() - now).count(), fps);
        return true;
    };
    engine::platform::MainLoop::Run(frame, [this, shot, done = std::move(done)] { done(shot ? FinishScreenshot() : 0); });
}

int WindowedRun::FinishScreenshot() {
    std::string error;
    if (!engine::render::Screenshot::WritePng(graphics.ReadOffscreen(), options.screenshot, error)) {
        std::cerr << "clawcrane: screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
