#pragma once
// Routes pointer happenings to scene objects (frame step 1): UI elements
// first, top-most first (canvases by sorting order, then reverse hierarchy
// order), honouring raycastTarget and canvas groups that do not block; then a
// 3D object under a ray from the main camera, found by the world raycaster.
//
// Every component of the hit object and of its parents, nearest first, gets
// OnPointerDown / Up / Enter / Exit / Click and OnBeginDrag / Drag / EndDrag.
// Press, drag and release stay with the object the press began on.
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

    // A press must move this far (pixels) before dragging begins.
    float dragThreshold = 10.0f;

    bool IsPointerOverUI(int pointerId = InputSystem::MousePointerId) const;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        Vector2 lastPosition{0, 0};
    };
    void OnDown(PointerState& p, Vector2 pos);
    void OnMove(PointerState& p, Vector2 pos);
    void OnUp(PointerState& p, Vector2 pos);
    void UpdateHover(PointerState& p, GameObject* hit);

    WorldRaycaster worldRaycaster;
    std::map<int, PointerState> pointers;
    Ref<GameObject> selected;
};

// Sends a pointer notification to every component of go and of its parents, nearest first.
void SendPointerEvent(GameObject* go, void (Component::*hook)(const PointerEventData&), const PointerEventData& e);

}  // namespace engine
