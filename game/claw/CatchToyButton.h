#pragma once
// The 3D catch button: a press asks the claw for a catch and sinks the
// button; leaving or releasing brings it back up.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class ClawController;
namespace engine {
class MeshRenderer;
}

class CatchToyButton : public engine::Component {
public:
    engine::Ref<ClawController> clawController;
    float buttonClickAnimationSpeed = 0.0f;
    float buttonClickAnimationSpeedBack = 0.0f;
    // The button's cap, greyed while the claw cannot start a catch (a cycle
    // runs, or the claw stands on the chute side of the toy marker).
    engine::Ref<engine::MeshRenderer> buttonRenderer;
    engine::Color unavailableColor = engine::Color(0.62f, 0.6f, 0.64f, 1.0f);

    bool LooksAvailable() const { return looksAvailable; }

    static constexpr float pressedY = -0.2f;
    static constexpr float restY = 0.0f;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void Start() override;
    void LateUpdate() override;

private:
    void MoveTo(float y, float duration);

    engine::Color availableColor{1, 1, 1, 1};
    bool looksAvailable = true;
};
