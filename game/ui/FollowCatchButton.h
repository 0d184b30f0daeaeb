#pragma once
// Keeps a UI element over the live level's 3D catch button as the main
// camera shows it (the "tap to catch" hint), so the hint points at the button
// on every screen shape and in every pit. The element is anchored at its
// parent's bottom-left corner; `offset` is in reference pixels.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class FollowCatchButton : public engine::Component {
public:
    engine::Vector2 offset{0, 0};

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow();
};
