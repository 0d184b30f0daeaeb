#pragma once
// Makes a goal toy stand out from the balls around it, whatever its colour:
// a bright arrow bobs above it, pointing down at it, and follows it until
// the toy is gone. Added by the toy spawner to every goal toy it places.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class GoalToyMarker : public engine::Component {
public:
    engine::Color color = engine::Color(1.0f, 0.18f, 0.43f, 1.0f);
    float height = 0.42f;  // above the toy's centre
    float bob = 0.05f;     // up and down by this much
    float period = 1.2f;   // seconds per bob

    engine::GameObject* Arrow() const { return arrow.Get(); }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> arrow;
};
