#pragma once
// The drawable's size in pixels. The window sets it on every resize; headless
// runs keep the portrait phone size 720x1280. State lives with the running
// engine, so every fresh engine starts from the defaults.

namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 720;
    static constexpr int DefaultHeight = 1280;
    static constexpr float DefaultDpi = 160.0f;

    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
};

}  // namespace engine
