#pragma once
// The lose screen: its button fades it out and replays the level.
#include "engine/core/Ref.h"
#include "game/ui/CanvasGroupUI.h"

namespace engine {
class Button;
}

class LoseUI : public CanvasGroupUI {
public:
    engine::Ref<engine::Button> button;

    void Show() override;
    void Hide() override;
};
