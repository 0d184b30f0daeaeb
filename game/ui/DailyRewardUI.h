#pragma once
// The daily reward's panel: shown once the game is ready when today's reward
// is waiting, with the streak's seven days (taken, today, still to come) and
// what today pays; its button takes the reward and closes the panel.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/DailyReward.h"
#include "game/ui/CanvasGroupUI.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DailyRewardUI : public CanvasGroupUI {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> rewardText;
    // One marker per day of the streak, day 1 first.
    std::vector<engine::Ref<engine::Image>> days;

    static engine::Ref<DailyRewardUI> Instance;

    // The offer shown, and what the button paid (not due until taken).
    const DailyOffer& Shown() const { return shown; }
    const DailyOffer& Taken() const { return taken; }
    bool Open() const;

    static std::string RewardLine(const DailyOffer& offer);

    void Take();
    void Show() override;
    void Hide() override;

private:
    DailyOffer shown;
    DailyOffer taken;
};
