#pragma once
// An on/off switch: a click flips isOn and raises onValueChanged with the new
// value; `graphic` (the check mark) is shown only while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    ValueEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Raises onValueChanged only when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void Start() override;  // code may set isOn or graphic after creation
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowGraphic();
};

}  // namespace engine
