#pragma once
// Highlights, with its outline, the toy straight below this object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Outline;
}

class SelectionController : public engine::Component {
public:
    std::string selectableTag = "Toy";
    engine::Ref<engine::Transform> _selection;

    void Update() override;

private:
    engine::Transform* ToyBelow() const;
    static void SetOutline(engine::Transform* target, bool on);
    engine::Ref<engine::Outline> heldOutline;  // the held toy's highlight, if it has one
};
