#pragma once
// A 3D coin that flies to the point of the world under the coin counter and
// switches itself off when it gets there.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class CoinMove : public engine::Component {
public:
    float _distance = 5;
    float _moveSpeed = 5;
    std::string _targetTag;

    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Transform> _coinUITransform;
    engine::Vector3 _coinPoint{0, 0, 0};
    engine::Vector3 _targetPosition{0, 0, 0};

    void SetUICoordTo3D();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The counter's place on the screen in pixels (UI elements by their rect).
    static engine::Vector3 ScreenPointOf(const engine::Transform& t);
};
