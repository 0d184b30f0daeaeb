#pragma once
// Single-line text entry. A click gives it the keyboard focus; typed text is
// appended, Backspace removes the last character, Return (or a press
// elsewhere) ends editing and raises onEndEdit with the text.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class InputField : public Selectable {
public:
    std::string text;
    int characterLimit = 0;  // characters (not bytes); 0 for no limit
    Ref<Text> textComponent;  // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    ValueEvent<std::string> onValueChanged;
    ValueEvent<std::string> onEndEdit;

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    void SetText(const std::string& value);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowText();
    bool focused = false;
};

}  // namespace engine
