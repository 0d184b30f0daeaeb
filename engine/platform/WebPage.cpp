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

SafeAreaInsets WebPage::Insets() {
    auto edge = [](int e) { return EM_ASM_INT({ return Module.clawSafeAreaInset ? Module.clawSafeAreaInset($0) : 0; }, e); };
    return {edge(0), edge(1), edge(2), edge(3)};
}

}  // namespace engine::platform

extern "C" {

// A hidden tab or a locked phone is the browser's "going to the background":
// components hear of the pause (the save system writes what it holds) and the
// store goes to the browser's storage now, as the page may never come back.
EMSCRIPTEN_KEEPALIVE void claw_page_visibility(int hidden) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& e = engine::Engine::Current();
    e.BroadcastApplicationPause(hidden != 0);
    if (!hidden) return;
    if (engine::PrefsStore* store = e.FindSystem<engine::PrefsStore>(); store && store->Dirty()) store->Save();
    EM_ASM({ if (Module.clawPersist) Module.clawPersist(); });
}

}  // extern "C"

#else

namespace engine::platform {
void WebPage::FramePresented() {}
SafeAreaInsets WebPage::Insets() { return {}; }
}  // namespace engine::platform

#endif
