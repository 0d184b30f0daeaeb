#pragma once
// The one rule that places the game on a screen of any shape. The game is
// laid out for a portrait frame: a screen whose usable part (the screen less
// its safe-area insets, such as a phone's notch) is between 9:21 and 9:16
// wide is used whole; a wider one is cut to a 9:16 frame in its middle
// (bars left and right), a taller one to a 9:21 frame (bars above and below).
// The desktop passes no insets; the phone page passes the browser's.
// Pure arithmetic, so every platform feeds it the same way.
#include "engine/core/MathTypes.h"

namespace engine {

// Pixels of the screen that the system keeps for itself, by edge.
struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The game's frame in screen pixels, origin bottom-left like every screen point.
struct GameFrame {
    int x = 0, y = 0, width = 1, height = 1;
    bool operator==(const GameFrame&) const = default;
    bool Contains(Vector2 screenPoint) const;
    // A screen point in the frame's own pixels (outside points keep their offset).
    Vector2 ToFrame(Vector2 screenPoint) const;
    // Whether the frame leaves part of a screen of this size uncovered.
    bool LeavesBars(int screenWidth, int screenHeight) const;
};

class ScreenLayout {
public:
    static constexpr float WidestAspect = 9.0f / 16.0f;   // width over height
    static constexpr float TallestAspect = 9.0f / 21.0f;

    static GameFrame Fit(int screenWidth, int screenHeight, SafeAreaInsets insets = {});

    // Whether a screen of this size, in CSS pixels, should ask to be turned
    // upright instead of showing the game: only one that can be turned (a
    // phone or tablet, not a desktop window), held sideways, whose portrait
    // frame would be narrower than the narrowest phone the controls are made
    // for, and that turning would widen. A landscape desktop window keeps
    // its frame between bars.
    static bool AsksToTurn(int cssWidth, int cssHeight, bool turnable);
};

}  // namespace engine
