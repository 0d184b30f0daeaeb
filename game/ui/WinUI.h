#pragma once
// The win screen: fades in with its particle effects; its button fades it out
// and asks for the next level.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/CanvasGroupUI.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

class WinUI : public CanvasGroupUI {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    engine::Ref<engine::Button> button;

    void Show() override;
    void Hide() override;
};
