#pragma once
// Keyboard control of a prop rope: W and S shorten and lengthen it, A and D
// turn the object about its own vertical axis.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

    void Update() override;
};
