#pragma once
// Keyboard control of a prop rope: I and K shorten and lengthen it, J and L
// turn the object about its own vertical axis. (W, A, S, D steer the claw.)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Rope;
class RopeCursor;
}  // namespace engine

class RopeLengthController : public engine::Component {
public:
    engine::Ref<engine::RopeCursor> cursor;
    engine::Ref<engine::Rope> rope;

    static constexpr float turnSpeed = 15.0f;
    static constexpr float lengthSpeed = 1.0f;
    static constexpr engine::KeyCode ShortenKey = engine::KeyCode::I;
    static constexpr engine::KeyCode LengthenKey = engine::KeyCode::K;
    static constexpr engine::KeyCode TurnLeftKey = engine::KeyCode::J;
    static constexpr engine::KeyCode TurnRightKey = engine::KeyCode::L;

    void Update() override;
};
