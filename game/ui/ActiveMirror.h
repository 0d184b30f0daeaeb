#pragma once
// Keeps objects shown exactly while another one is: the settings panel's
// sound switch appears and goes with the vibration switch, which the panel
// turns on and off, so a closed panel leaves no invisible switch to press.
// (Nesting one button in the other would not do: a press reaches every
// button up the hierarchy.)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ActiveMirror : public engine::Component {
public:
    engine::Ref<engine::GameObject> source;
    std::vector<engine::Ref<engine::GameObject>> targets;

    void Follow();
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
};
