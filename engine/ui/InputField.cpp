/*
 * Edits one line of UTF-8 text while the field has focus, which it holds through both its own
 * focused flag and the EventSystem's selection. Each Update first checks that the selection is
 * still its own, then applies typed text, Backspace and Return in that order. Changes are stored
 * and shown before onValueChanged runs, so handlers see the new state.
 */
#include "engine/ui/InputField.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

namespace engine {

CLAW_REGISTER_COMPONENT(InputField) {
    t.Field("interactable", &InputField::interactable);
    t.Field("normalColor", &InputField::normalColor);
    t.Field("pressedColor", &InputField::pressedColor);
    t.Field("disabledColor", &InputField::disabledColor);
    t.Field("targetGraphic", &InputField::targetGraphic);
    t.Field("text", &InputField::text);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Command("ActivateInputField", &InputField::ActivateInputField);
    t.Command("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {

// UTF-8 continuation bytes have 10 as their top two bits; the other bytes start a character.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CodePointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuationByte(c)) ++n;
    return n;
}

// Removes the trailing continuation bytes and then the byte that leads them, so a two-byte
// character such as C3 A9 goes as a whole.
void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuationByte(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Keeps whole characters only, and no control characters (one line of text).
std::string Accepted(const std::string& current, const std::string& typed, int limit) {
    // The current text is kept as it is, even if already over the limit; only additions are held
    // back.
    std::string out = current;
    size_t count = CodePointCount(out);
    for (size_t i = 0; i < typed.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        while (i + len < typed.size() && IsContinuationByte(static_cast<unsigned char>(typed[i + len]))) ++len;
        const bool control = c < 0x20 || c == 0x7F;
        if (!control) {
            // Control characters never reach this test, so they use up none of the limit.
            if (limit > 0 && count >= static_cast<size_t>(limit)) break;
            out.append(typed, i, len);
            ++count;
        }
        i += len;
    }
    return out;
}

}  // namespace

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused = true;
    EventSystem::Current().SetSelected(gameObject);
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the selection changes and onEndEdit runs, so a nested call returns at the
    // check above and the event is not raised twice.
    focused = false;
    EventSystem& es = EventSystem::Current();
    // If something else is already selected, that selection must stay.
    if (es.Selected() == gameObject) es.SetSelected(nullptr);
    onEndEdit.Invoke(text);
}

void InputField::SetText(const std::string& value) {
    std::string limited = Accepted("", value, characterLimit);
    if (limited == text) return;
    text = limited;
    ShowText();
    onValueChanged.Invoke(text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused) return;
    // A press on anything else took the focus away.
    if (EventSystem::Current().Selected() != gameObject) {
        // Text typed in this frame is not added, since the focus has already gone.
        DeactivateInputField();
        return;
    }
    std::string edited = Accepted(text, Input::InputString(), characterLimit);
    // Backspace acts after the typed text: "abc" with limit 3, given "d" and Backspace in one
    // frame, becomes "ab".
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCodePoint(edited);
    if (edited != text) {
        text = edited;
        ShowText();
        onValueChanged.Invoke(text);
    }
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    // Disabling a focused field ends its editing, so onEndEdit still runs.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) t->text = text;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

}  // namespace engine
