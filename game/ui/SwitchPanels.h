#pragma once
// A toggle that shows one of two panels: Menu while on, Panel while off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SwitchPanels : public engine::Component {
public:
    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::GameObject> Panel;

    void OnToggleClick(bool isActive);

    void Awake() override;
};
