/*
 * Hooks Dear ImGui into the running game and draws its windows as the last layer of a rendered
 * frame. Attach creates the ImGui context and both backends, then registers a log listener, which
 * fills the shared history, and a renderer overlay, which calls Draw. Draw takes a timing sample
 * on each call and builds the windows only while the overlay is visible. The inspector works on
 * the live scene: its checkboxes and buttons change objects at once, in the middle of that draw.
 * Detach needs the GL context still alive, and the destructor calls it too.
 */
#include "engine/render/DebugOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <algorithm>
#include <typeindex>

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/DebugUiBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/services/DebugLogWindow.h"
#include "engine/services/DeveloperTools.h"

namespace engine::render {

namespace {
constexpr size_t kLogLines = 400;
// At 60 frames a second, 120 samples cover the last two seconds.
constexpr size_t kFrameSamples = 120;

ImVec4 LevelColour(LogLevel l) {
    if (l == LogLevel::Error) return {1.0f, 0.45f, 0.4f, 1.0f};
    if (l == LogLevel::Warning) return {1.0f, 0.85f, 0.35f, 1.0f};
    return {0.85f, 0.88f, 0.92f, 1.0f};
}
}  // namespace

DebugOverlay::~DebugOverlay() { Detach(); }

void DebugOverlay::SetVisible(bool v) {
    visible = v;
    DeveloperTools::SetActive(v);
}

void DebugOverlay::Detach() {
    // Comes before the attached check and the teardown, so no new entry is sent to this object
    // afterwards; -1 means no listener is registered.
    if (logListener >= 0) Log::RemoveListener(logListener);
    logListener = -1;
    if (!attached) return;
    // Both backends keep their state in the ImGui context, so they shut down before it is
    // destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    platform::DebugUiBackend::Detach();
    ImGui::DestroyContext();
    attached = false;
}

void DebugOverlay::Attach(platform::Window& window, Renderer& renderer) {
    // A second call would otherwise add another listener and another overlay.
    if (attached) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no layout file beside the game
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 6.0f;
    platform::DebugUiBackend::Attach(window, [this] { return visible; }, [this] { Toggle(); });
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");  // the backend's GL ES 3 build
#else
    ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
    attached = true;
    // Called on whichever thread logs (the analytics worker too): the history is shared.
    logListener = Log::AddListener([this](const LogEntry& e) {
        // Draw may be copying or clearing the history on another thread at this moment.
        std::lock_guard<std::mutex> lock(historyMutex);
        history.push_back(e);
        if (history.size() > kLogLines) history.pop_front();
    });
    // Renderer::Render runs its overlays after the views, the UI and the letterbox, so these
    // windows lie on top of them all.
    renderer.AddOverlay([this](Renderer& r) { Draw(r); });
}

void DebugOverlay::Draw(Renderer& renderer) {
    // Sampled even while hidden, so the plot already has its past when the overlay opens.
    frameTimes.push_back(static_cast<float>(Time::UnscaledDeltaTime()));
    if (frameTimes.size() > kFrameSamples) frameTimes.pop_front();
    if (!visible) return;
    ImGui_ImplOpenGL3_NewFrame();
    platform::DebugUiBackend::NewFrame();
    // Offscreen targets differ from the window's size: lay the overlay out on what is drawn.
    ImGuiIO& io = ImGui::GetIO();
    // Must follow the backend's NewFrame, which sets the window's size, and precede
    // ImGui::NewFrame, which reads it.
    io.DisplaySize = ImVec2(static_cast<float>(renderer.TargetWidth()), static_cast<float>(renderer.TargetHeight()));
    if (renderer.TargetFramebuffer() != 0) io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    DrawStats(renderer);
    DrawLog();
    DrawDebugEntries();
    DrawInspector();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::DrawStats(Renderer& renderer) {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    float sum = 0;
    for (float t : frameTimes) sum += t;
    // A mean of 0.02 s shows as "20.00 ms  50.0 fps"; the zero checks keep an empty or all-zero
    // history from dividing by zero.
    float mean = frameTimes.empty() ? 0.0f : sum / static_cast<float>(frameTimes.size());
    ImGui::Text("%.2f ms  %.1f fps", mean * 1000.0f, mean > 0 ? 1.0f / mean : 0.0f);
    // Render stores its counts only after the overlays have run, so these belong to the frame
    // before.
    ImGui::Text("draw calls %d, meshes %d", renderer.LastFrame().drawCalls, renderer.LastFrame().meshes);
    std::vector<float> plot(frameTimes.begin(), frameTimes.end());
    for (float& t : plot) t *= 1000.0f;
    ImGui::PlotLines("ms", plot.data(), static_cast<int>(plot.size()), 0, nullptr, 0.0f, 50.0f, ImVec2(220, 40));
    ImGui::End();
}

void DebugOverlay::DrawLog() {
    ImGui::SetNextWindowPos(ImVec2(8, 140), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 260), ImGuiCond_FirstUseEver);
    ImGui::Begin("Log");
    std::deque<LogEntry> lines;
    {
        // The lock covers just the clear and the copy; drawing from the copy keeps logging threads
        // from waiting on ImGui.
        std::lock_guard<std::mutex> lock(historyMutex);
        if (ImGui::Button("Clear")) history.clear();
        lines = history;
    }
    ImGui::Separator();
    ImGui::BeginChild("lines");
    // Messages go in as "%s" arguments, so a percent sign in the text is not read as a format.
    for (const LogEntry& e : lines) {
        if (e.context.empty()) ImGui::TextColored(LevelColour(e.level), "%s", e.message.c_str());
        else ImGui::TextColored(LevelColour(e.level), "[%s] %s", e.context.c_str(), e.message.c_str());
    }
    // Follows new lines only when the view is already at the bottom; scrolled up, it stays put.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    ImGui::End();
}

void DebugOverlay::DrawDebugEntries() {
    ImGui::SetNextWindowPos(ImVec2(440, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(270, 300), ImGuiCond_FirstUseEver);
    ImGui::Begin("Debug log");
    for (const DebugLogEntry& e : DebugLogWindow::Current().Entries()) {
        ImVec4 c(e.color.r, e.color.g, e.color.b, 1.0f);
        ImGui::TextColored(c, "[%s] %s: %s", e.category.c_str(), e.key.c_str(), e.value.c_str());
    }
    ImGui::End();
}

void DebugOverlay::DrawInspector() {
    ImGui::SetNextWindowPos(ImVec2(8, 410), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 420), ImGuiCond_FirstUseEver);
    ImGui::Begin("Scene");
    ImGui::InputText("command argument", commandArg, sizeof commandArg);
    // Only parentless objects start here, since DrawObject reaches the others through their
    // parents.
    for (GameObject* go : Engine::Current().AllObjects(true))
        if (!go->transform->Parent()) DrawObject(go);
    ImGui::End();
}

void DebugOverlay::DrawObject(GameObject* go) {
    // The pointer keeps widget ids apart for objects that share a name, and for the "##active"
    // label they all use.
    ImGui::PushID(go);
    bool active = go->ActiveSelf();
    if (ImGui::Checkbox("##active", &active)) go->SetActive(active);
    ImGui::SameLine();
    if (ImGui::TreeNode(go->GetName().c_str())) {
        for (auto& c : go->Components()) DrawComponent(c.get());
        for (Transform* child : go->transform->Children()) DrawObject(child->gameObject);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DebugOverlay::DrawComponent(Component* c) {
    // typeid of the dereferenced pointer gives the component's dynamic type; an unregistered one
    // shows its title alone, without fields or commands.
    const TypeInfo* info = ComponentRegistry::Get().Find(std::type_index(typeid(*c)));
    std::string title = info ? info->name : c->TypeName();
    ImGui::PushID(c);
    if (ImGui::TreeNode(title.c_str())) {
        if (info) {
            for (const FieldInfo& f : info->fields)
                ImGui::TextWrapped("%s = %s", f.name.c_str(), f.show(c).dump().c_str());
            for (const CommandInfo& cmd : info->commands) {
                if (!ImGui::Button(cmd.name.c_str())) continue;
                nlohmann::json arg = nullptr;
                // Parsing without exceptions marks bad input as discarded: 5 arrives as a number,
                // while hello is not JSON and is passed on as plain text. Commands with no argKind
                // receive null.
                if (!cmd.argKind.empty()) arg = nlohmann::json::parse(commandArg, nullptr, false);
                if (arg.is_discarded()) arg = std::string(commandArg);
                Engine::Current().CallGuarded(c, cmd.name.c_str(), [&] { cmd.invoke(c, arg); });
            }
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

}  // namespace engine::render
