/*
 * Keeps a control's graphic tinted to match its state. Pointer events set the flags and apply the
 * tint at once, and Update applies it again each frame. CurrentTint chooses the colour, and
 * ApplyTint writes it to the graphic's tint, leaving its color alone.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

static const bool selectableNamed = (RegisterTypeName(typeid(Selectable), "Selectable"), true);

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && groupChain.AllowInteraction(gameObject);
}

void Selectable::SetInteractable(bool on) {
    interactable = on;
    ApplyTint();
}

// An assigned target wins; otherwise this object's own graphic is used, looked up again only when
// the components epoch moves, so a null result is remembered too.
Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    if (ownGraphicEpoch != GameObject::ComponentsEpoch()) {
        ownGraphic = GetComponent<Graphic>();
        ownGraphicEpoch = GameObject::ComponentsEpoch();
    }
    return ownGraphic;
}

Image* Selectable::GetImage() const { return dynamic_cast<Image*>(TargetGraphic()); }

// Disabled is tested first, so a control locked while held shows disabledColor, not pressedColor.
Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Selectable::ApplyTint() {
    if (Graphic* g = TargetGraphic()) g->tint = CurrentTint();
}

void Selectable::Awake() { ApplyTint(); }
void Selectable::OnEnable() { ApplyTint(); }
// Canvas groups above may change at any time; the look follows every frame.
void Selectable::Update() { ApplyTint(); }

// Both flags are dropped so that a control disabled in mid-press does not come back pressed.
void Selectable::OnDisable() {
    pressed = false;
    pointerInside = false;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed = true;
    pointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside = false;
    ApplyTint();
}

}  // namespace engine
