#pragma once
// The win screen: fades in with its particle effects, the stars of the win
// filling in and what it paid; its button fades it out and asks for the next
// level.
#include <string>
#include <vector>

#include "game/core/LevelRewards.h"

#include "engine/core/Ref.h"
#include "game/ui/CanvasGroupUI.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
}  // namespace engine
namespace Quillon::UI {
class StarsUI;
}

class WinUI : public CanvasGroupUI {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    engine::Ref<engine::Button> button;
    // Optional: the stars of the win fill in, and the reward is written out.
    engine::Ref<Quillon::UI::StarsUI> stars;
    engine::Ref<engine::Text> rewardText;

    void Show() override;
    static std::string RewardLine(const LevelReward& reward);
    void Hide() override;
};
