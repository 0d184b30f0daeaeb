#pragma once
// How large a control must be to the touch. A finger hits a target of 44 CSS
// pixels reliably; the game's canvas scales with the frame's width, and the
// narrowest phone it is laid out for is 360 CSS pixels wide, so a control
// needs MinUnits() reference units of a 720-wide canvas (88) on each side.
// The picture may stay smaller: a graphic's `touchSize` grows the area that
// takes its presses (Graphic::HitRect).
#include "engine/ui/Rect.h"

namespace engine {

struct TouchTarget {
    static constexpr float MinCssPixels = 44.0f;
    static constexpr float NarrowestPhoneCssPixels = 360.0f;

    // The smallest side of a control, in reference units of a canvas this wide.
    static constexpr float MinUnits(float referenceWidth = 720.0f) {
        return MinCssPixels * referenceWidth / NarrowestPhoneCssPixels;
    }

    // `drawn` grown about its centre to at least `minSide` screen pixels each way.
    static Rect Grow(const Rect& drawn, float minSide) {
        Rect r = drawn;
        if (r.width < minSide) {
            r.x -= (minSide - r.width) * 0.5f;
            r.width = minSide;
        }
        if (r.height < minSide) {
            r.y -= (minSide - r.height) * 0.5f;
            r.height = minSide;
        }
        return r;
    }
};

}  // namespace engine
