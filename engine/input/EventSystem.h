#pragma once
// Routes pointer happenings to scene objects (frame step 1): UI elements
// first, top-most first (canvases by sorting order, then reverse hierarchy
// order), honouring raycastTarget and canvas groups that do not block; then a
// 3D object under a ray from the main camera, found by the world raycaster.
//
// Every component of the hit object and of its parents, nearest first, gets
// OnPointerDown / Up / Enter / Exit / Click and OnBeginDrag / Drag / EndDrag.
// Press, drag and release stay with the object the press began on.
//
// A press held into later frames is a drag: the pressed object gets one
// OnDrag every frame from the frame after the press up to and including the
// release frame, carrying the movement since the previous one (zero while
// the finger rests), so held buttons act each frame and a resting finger's
// jitter does not decide whether they do.
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Ray.h"

namespace engine {

class Graphic;

struct WorldHit {
    GameObject* object = nullptr;
    Vector3 point{0, 0, 0};
};

class EventSystem : public EngineSystem {
public:
    // Returns the nearest 3D object hit by the ray, or an empty hit.
    using WorldRaycaster = std::function<WorldHit(const Ray&)>;

    static EventSystem& Current();
    static void SetWorldRaycaster(WorldRaycaster fn);

    void BeginFrame() override;

    // Routes the queued samples now (BeginFrame does this every frame).
    void ProcessPointers();

    // The top-most UI graphic that takes presses at a screen point, or null.
    static Graphic* RaycastUI(Vector2 screenPoint);
    // UI first, then the world; fills the hit point for world hits.
    GameObject* RaycastAll(Vector2 screenPoint, Vector3* worldPoint, bool* isWorld) const;

    // Keyboard focus (input fields).
    GameObject* Selected() const { return selected.Get(); }
    void SetSelected(GameObject* go);

    bool IsPointerOverUI(int pointerId = InputSystem::MousePointerId) const;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        bool heldIntoThisFrame = false;  // pressed before the current frame
        Vector2 lastPosition{0, 0};
        Vector2 dragOrigin{0, 0};  // where the previous drag notification left the pointer
    };
    void OnDown(PointerState& p, Vector2 pos);
    void OnMove(PointerState& p, Vector2 pos);
    void OnUp(PointerState& p, Vector2 pos);
    void UpdateHover(PointerState& p, GameObject* hit);
    void SendDrag(PointerState& p);

    WorldRaycaster worldRaycaster;
    std::map<int, PointerState> pointers;
    Ref<GameObject> selected;
};

// Sends a pointer notification to every component of go and of its parents, nearest first.
void SendPointerEvent(GameObject* go, void (Component::*hook)(const PointerEventData&), const PointerEventData& e);

}  // namespace engine
