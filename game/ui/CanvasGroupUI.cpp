#include "game/ui/CanvasGroupUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/util/CoroutineTemplate.h"

// The fade needs a canvas group beside it; one is added when the object has none.
void CanvasGroupUI::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject->AddComponent<engine::CanvasGroup>();
}

void CanvasGroupUI::Show() {
    gameObject->SetActive(true);
    FadeTo(1.0f, false);
}

void CanvasGroupUI::Hide() { FadeTo(0.0f, true); }

// A new fade replaces one in progress (and its pending deactivation) and
// continues from the alpha reached.
void CanvasGroupUI::FadeTo(float target, bool deactivateAtEnd) {
    StopAllCoroutines();
    engine::CanvasGroup& group = CLAW_REQUIRE(canvasGroup);
    engine::Ref<engine::CanvasGroup> groupRef(&group);
    auto write = [groupRef](float a) {
        if (auto* g = groupRef.Get()) g->alpha = a;
    };
    CoroutineTemplate::Action onEnd;
    if (deactivateAtEnd) {
        engine::Ref<engine::GameObject> self(gameObject);
        onEnd = [self] {
            if (auto* go = self.Get()) go->SetActive(false);
        };
    }
    CoroutineTemplate::LerpCoroutine(this, fadeTime, group.alpha, target, write, onEnd);
}

CLAW_REGISTER_COMPONENT(CanvasGroupUI) {
    t.Field("fadeTime", &CanvasGroupUI::fadeTime);
    t.Command("Show", &CanvasGroupUI::Show);
    t.Command("Hide", &CanvasGroupUI::Hide);
}
