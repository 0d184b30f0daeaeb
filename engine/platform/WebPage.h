#pragma once
#include "engine/ui/ScreenLayout.h"

// The browser page's side of the platform (web build only): the page tells
// the game when it is hidden or shown, and the game tells the page when a
// frame is on the screen. The functions the page calls are exported under
// C names (claw_page_visibility); on the desktop this file is empty.

namespace engine::platform {

class WebPage {
public:
    // After each presented frame: the first one lifts the loading screen.
    static void FramePresented();
    // The screen's edges the browser keeps for itself (a notch, a home bar),
    // in drawable pixels; none on the desktop.
    static SafeAreaInsets Insets();
};

}  // namespace engine::platform
