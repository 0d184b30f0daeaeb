#pragma once
// A panel that fades its canvas group in on Show and out on Hide; the result
// screens build on it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

class CanvasGroupUI : public engine::Component {
public:
    float fadeTime = 0.2f;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    virtual void Show();
    virtual void Hide();

    void Awake() override;

private:
    void FadeTo(float target, bool deactivateAtEnd);
};
