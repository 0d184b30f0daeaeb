/*
 * Turns a screen size and its insets into the game's frame, and tests or converts points against
 * that frame. Fit removes the insets first, then trims the width or the height if what remains is
 * too wide or too tall. AsksToTurn runs Fit for both orientations and compares the widths.
 */
#include "engine/ui/ScreenLayout.h"

#include "engine/ui/TouchTarget.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Left and bottom edges are inside, right and top edges outside.
bool GameFrame::Contains(Vector2 p) const {
    return p.x >= static_cast<float>(x) && p.x < static_cast<float>(x + width) && p.y >= static_cast<float>(y) &&
           p.y < static_cast<float>(y + height);
}

Vector2 GameFrame::ToFrame(Vector2 p) const { return {p.x - static_cast<float>(x), p.y - static_cast<float>(y)}; }

bool GameFrame::LeavesBars(int screenWidth, int screenHeight) const {
    return x != 0 || y != 0 || width != screenWidth || height != screenHeight;
}

bool ScreenLayout::AsksToTurn(int cssWidth, int cssHeight, bool turnable) {
    if (!turnable || cssWidth <= cssHeight) return false;
    // For 844 by 390, Fit gives a width of 219 sideways and 390 upright.
    const int sideways = Fit(cssWidth, cssHeight).width;
    const int upright = Fit(cssHeight, cssWidth).width;
    return static_cast<float>(sideways) < TouchTarget::NarrowestPhoneCssPixels && upright > sideways;
}

GameFrame ScreenLayout::Fit(int screenWidth, int screenHeight, SafeAreaInsets in) {
    // Insets larger than the screen (a bad report) leave at least one pixel to draw in.
    const int left = std::max(0, in.left), right = std::max(0, in.right);
    const int top = std::max(0, in.top), bottom = std::max(0, in.bottom);
    GameFrame f;
    f.width = std::max(1, screenWidth - left - right);
    f.height = std::max(1, screenHeight - top - bottom);
    // On a screen 100 wide with a left inset of 150, width is 1 and x is held at 99, so the frame
    // stays on the screen.
    f.x = std::clamp(left, 0, std::max(0, screenWidth - f.width));
    f.y = std::clamp(bottom, 0, std::max(0, screenHeight - f.height));
    const float aspect = static_cast<float>(f.width) / static_cast<float>(f.height);
    if (aspect > WidestAspect) {
        // 1920 by 1080 gives 607.5, rounded to 608, and x moves by 656.
        const int w = std::clamp(static_cast<int>(std::lround(static_cast<float>(f.height) * WidestAspect)), 1, f.width);
        f.x += (f.width - w) / 2;
        f.width = w;
    } else if (aspect < TallestAspect) {
        const int h = std::clamp(static_cast<int>(std::lround(static_cast<float>(f.width) / TallestAspect)), 1, f.height);
        f.y += (f.height - h) / 2;
        f.height = h;
    }
    return f;
}

}  // namespace engine
