#pragma once
// A pressable button: a click (press and release on it) runs onClick while
// it is interactable.
#include "engine/content/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    PersistentEvent onClick;

    // Clicks the button from code or a bot; ignored when not interactable.
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
