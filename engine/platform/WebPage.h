#pragma once
#include <string>

#include "engine/ui/ScreenLayout.h"

// The browser page's side of the platform (web build only): the page tells
// the game when it is hidden or shown, and the game tells the page when a
// frame is on the screen, when the data folder changed, and when to vibrate.
// The functions the page calls are exported under C names
// (claw_page_visibility, claw_state); on the desktop all of this does nothing.

namespace engine::platform {

class WebPage {
public:
    // After each presented frame: the first one lifts the loading screen.
    static void FramePresented();
    // The screen's edges the browser keeps for itself (a notch, a home bar),
    // in drawable pixels; none on the desktop.
    static SafeAreaInsets Insets();
    // Whether the page is on a screen that can be turned (its main pointer is
    // a finger), and how many drawable pixels make a CSS pixel; a desktop has
    // none to turn and one pixel a pixel.
    static bool Turnable();
    static float PixelsPerCssPixel();
    // Shows or hides the page's "turn your phone" screen over the game.
    static void ShowTurnScreen(bool show);
    // In the browser the data folder is an in-memory copy of the page's
    // persistent storage: every change of a file there is handed on to it.
    static void DataFolderChanged();
    // A buzz of the phone, where the browser can; 0 stops one under way.
    static void Vibrate(int milliseconds);
    // What the page's tests read as the running game's state (claw_state):
    // a JSON object, from the program's side.
    using StateProbe = std::string (*)();
    static void SetStateProbe(StateProbe probe);
};

}  // namespace engine::platform
