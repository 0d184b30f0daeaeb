#pragma once
// What a pointer notification tells its receiver.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;            // -1 the mouse, else the finger id
    Vector2 position{0, 0};        // screen pixels, origin bottom-left
    Vector2 delta{0, 0};           // movement since the previous notification of this pointer
    Vector2 pressPosition{0, 0};   // where the press began
    bool dragging = false;
    Ref<GameObject> pointerEnter;  // the object under the pointer
    Ref<GameObject> pointerPress;  // the object the press began on
    Vector3 worldPosition{0, 0, 0};  // hit point when a 3D collider was hit
    bool hitWorld = false;           // the receiver is a 3D object, not a UI element
};

}  // namespace engine
