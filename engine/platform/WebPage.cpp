#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace engine::platform {

void WebPage::FramePresented() {
    static bool first = true;
    if (first) {
        first = false;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
    EM_ASM({ if (Module.onFrame) Module.onFrame(); });
}

void WebPage::DataFolderChanged() {
    // The page's side copies the changed files in one storage transaction, so a
    // closed tab leaves the old store or the new one there, as a rename does.
    EM_ASM({ if (Module.clawPersist) Module.clawPersist(); });
}

void WebPage::Vibrate(int milliseconds) {
    EM_ASM({ if (Module.clawVibrate) Module.clawVibrate($0); }, milliseconds);
}

namespace {
WebPage::StateProbe g_probe = nullptr;
}

void WebPage::SetStateProbe(StateProbe probe) { g_probe = probe; }

SafeAreaInsets WebPage::Insets() {
    auto edge = [](int e) { return EM_ASM_INT({ return Module.clawSafeAreaInset ? Module.clawSafeAreaInset($0) : 0; }, e); };
    return {edge(0), edge(1), edge(2), edge(3)};
}

bool WebPage::Turnable() {
    return EM_ASM_INT({
        try {
            return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
        } catch (e) {
            return 0;
        }
    }) != 0;
}

float WebPage::PixelsPerCssPixel() {
    const double ratio = EM_ASM_DOUBLE({
        var c = Module.canvas;
        return c && c.clientWidth ? c.width / c.clientWidth : (window.devicePixelRatio || 1);
    });
    return ratio > 0 ? static_cast<float>(ratio) : 1.0f;
}

void WebPage::ShowTurnScreen(bool show) {
    EM_ASM({ if (Module.clawTurnScreen) Module.clawTurnScreen($0 != 0); }, show ? 1 : 0);
}

}  // namespace engine::platform

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* claw_state() {
    static std::string text;
    text = engine::platform::g_probe ? engine::platform::g_probe() : std::string("{}");
    return text.c_str();
}

// A hidden tab or a locked phone is the browser's "going to the background":
// components hear of the pause (the save system writes what it holds) and the
// store goes to the browser's storage now, as the page may never come back.
EMSCRIPTEN_KEEPALIVE void claw_page_visibility(int hidden) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& e = engine::Engine::Current();
    e.BroadcastApplicationPause(hidden != 0);
    if (!hidden) return;
    if (engine::PrefsStore* store = e.FindSystem<engine::PrefsStore>(); store && store->Dirty()) store->Save();
    engine::platform::WebPage::DataFolderChanged();
}

}  // extern "C"

#else

namespace engine::platform {
void WebPage::FramePresented() {}
SafeAreaInsets WebPage::Insets() { return {}; }
bool WebPage::Turnable() { return false; }
float WebPage::PixelsPerCssPixel() { return 1.0f; }
void WebPage::ShowTurnScreen(bool) {}
void WebPage::DataFolderChanged() {}
void WebPage::Vibrate(int) {}
void WebPage::SetStateProbe(StateProbe) {}
}  // namespace engine::platform

#endif
