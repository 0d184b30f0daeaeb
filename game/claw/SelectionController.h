#pragma once
// Highlights, with its outline, the toy straight below the claw this object
// hangs under (what the claw's marker lies on), or below this object where it
// hangs under no claw.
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

    void LateUpdate() override;

private:
    engine::Transform* ToyBelow() const;
    static void SetOutline(engine::Transform* target, bool on);
    engine::Ref<engine::Outline> heldOutline;  // the held toy's highlight, if it has one
};
