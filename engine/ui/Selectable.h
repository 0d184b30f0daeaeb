#pragma once
// Shared behaviour of pressable UI controls: the interactable switch
// (combined with the canvas groups above) and the colour tint of the target
// graphic for the normal, pressed and disabled looks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;

class Selectable : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The tinted graphic; the graphic on the control's own object when empty.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed && pointerInside; }
    Graphic* TargetGraphic() const;
    // The control's own image (what scenes fade and swap sprites on).
    Image* GetImage() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    // The look the control shows now.
    Color CurrentTint() const;

protected:
    void ApplyTint();

private:
    bool pressed = false;
    bool pointerInside = false;
    // The look is applied every frame (canvas groups above may change at any
    // time), so the lookups behind it are kept while the components and the
    // hierarchy stay as they were.
    mutable CanvasGroupChain groupChain;
    mutable Graphic* ownGraphic = nullptr;
    mutable uint64_t ownGraphicEpoch = 0;
};

}  // namespace engine
