#include "engine/scene/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Held by the engine so a fresh engine (a test, a restart) starts at the defaults.
struct ScreenState : EngineSystem {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = Screen::DefaultDpi;
};

ScreenState* State() { return Engine::HasCurrent() ? &Engine::Current().System<ScreenState>() : nullptr; }

}  // namespace

int Screen::Width() { return State() ? State()->width : DefaultWidth; }
int Screen::Height() { return State() ? State()->height : DefaultHeight; }
float Screen::Dpi() { return State() ? State()->dpi : DefaultDpi; }

void Screen::SetSize(int width, int height) {
    if (ScreenState* s = State()) {
        // A minimised window reports 0; keep the layout maths away from a division by zero.
        s->width = std::max(1, width);
        s->height = std::max(1, height);
    }
}

void Screen::SetDpi(float dpi) {
    if (ScreenState* s = State()) s->dpi = dpi > 0 ? dpi : DefaultDpi;
}

}  // namespace engine
