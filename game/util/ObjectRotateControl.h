#pragma once
// Spins its object with a tween as soon as it exists, once or endlessly.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

class ObjectRotateControl : public engine::Component {
public:
    bool _isLoop = false;
    engine::Ease _rotateEaseType = engine::Ease::Linear;
    engine::Vector3 _rotateValue{0, 0, 0};
    float _rotateSpeed = 0;
    engine::Sequence _rotateSequence;

    void SimpleRotateObject();

    void Awake() override;
};
