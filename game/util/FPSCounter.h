#pragma once
// Shows how many frames ran in roughly the last second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FPSCounter : public engine::Component {
public:
    engine::Ref<engine::Text> counterText;

    void Start() override;

private:
    static engine::Routine Count(FPSCounter* self);
};
