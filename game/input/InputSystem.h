#pragma once
// Turns presses, releases and drags on its UI element into touch, release,
// swipe and drag events for whoever needs gestures.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class InputSystem : public engine::Component {
public:
    enum class SwipeDirection : int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

    static engine::Ref<InputSystem> Instance;

    engine::Event<> OnTouch;
    engine::Event<> OnRelease;
    engine::Event<SwipeDirection> OnSwipe;
    engine::Event<engine::Vector2> OnDragAction;

    // Classifies the movement between the stored press and release points.
    void Swipe();

    void Awake() override;
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;

    engine::Vector3 StartTouchPosition() const { return _startTouchPosition; }
    engine::Vector3 EndTouchPosition() const { return _endTouchPosition; }
    // For tests and tools that feed points without a pointer.
    void SetTouchPositions(engine::Vector3 start, engine::Vector3 end) {
        _startTouchPosition = start;
        _endTouchPosition = end;
    }

private:
    void GetSwipePoints(engine::Vector3& point);

    engine::Ref<engine::Camera> _mainCamera;
    engine::Vector3 _startTouchPosition{0, 0, 0};
    engine::Vector3 _endTouchPosition{0, 0, 0};
};
