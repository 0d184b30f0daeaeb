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
class FinaleUI;
class LevelMapUI;

class WinUI : public CanvasGroupUI {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    engine::Ref<engine::Button> button;
    // Optional: the stars of the win fill in, and the reward is written out.
    engine::Ref<Quillon::UI::StarsUI> stars;
    engine::Ref<engine::Text> rewardText;
    // Optional: the last level's win goes on to the ending, and every
    // `mapEvery`-th level's Next shows the level map over the next level.
    engine::Ref<FinaleUI> finale;
    engine::Ref<LevelMapUI> levelMap;
    int mapEvery = 10;

    void Show() override;
    static std::string RewardLine(const LevelReward& reward);
    void Hide() override;
};
