#include "game/ui/WinUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/core/GameC.h"

void WinUI::Show() {
    CanvasGroupUI::Show();
    CLAW_REQUIRE(button).SetInteractable(true);
    for (auto& effect : effects) CLAW_REQUIRE(effect).Play();
}

void WinUI::Hide() {
    CanvasGroupUI::Hide();
    CLAW_REQUIRE(button).SetInteractable(false);
    CLAW_REQUIRE(GameC::Instance).NextLevel();
}

CLAW_REGISTER_COMPONENT(WinUI) {
    t.Field("fadeTime", &WinUI::fadeTime);
    t.Field("effects", &WinUI::effects);
    t.Field("button", &WinUI::button);
    t.Command("Show", &WinUI::Show);
    t.Command("Hide", &WinUI::Hide);
}
