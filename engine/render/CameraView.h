#pragma once
// What one camera sees, in GL conventions: the renderer's input per view.
#include "engine/core/MathTypes.h"

namespace engine::render {

struct CameraView {
    glm::mat4 view{1.0f};        // world to GL eye space (looking down -z)
    glm::mat4 projection{1.0f};  // GL clip space, depth -1..1
    Vector3 position{0, 0, 0};
    Color clearColor = Color(0.62f, 0.78f, 0.93f, 1.0f);
    bool clear = true;
    // Viewport in pixels of the target, origin bottom-left.
    int x = 0, y = 0, width = 0, height = 0;
    // A camera that covers part of the screen (a preview in a card) draws
    // over the UI; its clear colour's alpha decides how much backdrop it paints.
    bool overUi = false;
};

}  // namespace engine::render
