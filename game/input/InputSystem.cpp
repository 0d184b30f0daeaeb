#include "game/input/InputSystem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Camera.h"
#include "game/util/Extensions.h"

engine::Ref<InputSystem> InputSystem::Instance;

void InputSystem::Awake() {
    if (!Instance) Instance = this;
}

void InputSystem::Start() { _mainCamera = engine::Camera::Main(); }

void InputSystem::OnPointerDown(const engine::PointerEventData&) {
    OnTouch.Invoke();
    GetSwipePoints(_startTouchPosition);
}

void InputSystem::OnPointerUp(const engine::PointerEventData&) {
    OnRelease.Invoke();
    GetSwipePoints(_endTouchPosition);
    Swipe();
}

void InputSystem::OnDrag(const engine::PointerEventData& e) { OnDragAction.Invoke(e.delta); }

// The pointer as it is now, not as the notification carried it, on the
// camera's near plane.
void InputSystem::GetSwipePoints(engine::Vector3& point) {
    engine::Camera& camera = CLAW_REQUIRE(_mainCamera);
    const engine::Vector2 p = engine::Input::PointerPosition();
    point = camera.ScreenToWorldPoint({p.x, p.y, camera.nearClipPlane});
}

// No threshold: whichever of x and y moved strictly more decides; equal
// magnitudes are no swipe. z plays no part.
void InputSystem::Swipe() {
    const engine::Vector3 d = _endTouchPosition - _startTouchPosition;
    const engine::Vector3 a = Extensions::Abs(d);
    if (d.x > 0 && a.x > a.y) OnSwipe.Invoke(SwipeDirection::Right);
    else if (d.x < 0 && a.x > a.y) OnSwipe.Invoke(SwipeDirection::Left);
    else if (d.y > 0 && a.x < a.y) OnSwipe.Invoke(SwipeDirection::Up);
    else if (d.y < 0 && a.x < a.y) OnSwipe.Invoke(SwipeDirection::Down);
}

CLAW_REGISTER_COMPONENT(InputSystem) { t.Command("Swipe", &InputSystem::Swipe); }
