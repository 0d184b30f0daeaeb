#pragma once
// The F1 overlay (Dear ImGui): the log, the debug window's entries, frame
// time and rate, and a scene inspector that shows every object's components
// with their authored fields and runs their manual commands.
#include <deque>
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::platform {
class Window;
}

namespace engine::render {

class Renderer;

class DebugOverlay : public EngineSystem {
public:
    ~DebugOverlay() override;
    void Attach(platform::Window& window, Renderer& renderer);
    void Detach();  // before the GL context goes away
    // Open, it also brings out the developer's tools (DeveloperTools).
    void Toggle() { SetVisible(!visible); }
    bool Visible() const { return visible; }
    void SetVisible(bool v);

private:
    void Draw(Renderer& renderer);
    void DrawStats(Renderer& renderer);
    void DrawLog();
    void DrawDebugEntries();
    void DrawInspector();
    void DrawObject(GameObject* go);
    void DrawComponent(Component* c);

    bool attached = false;
    bool visible = false;
    int logListener = -1;
    std::mutex historyMutex;
    std::deque<LogEntry> history;  // under historyMutex
    std::deque<float> frameTimes;
    char commandArg[256] = {};
};

}  // namespace engine::render
