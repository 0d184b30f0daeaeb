#pragma once
// The continue offer: over a level whose last move has ended, "+3 moves" for
// coins, or the loss. Its take button pays and the level goes on; its decline
// button lets the level be lost. A level end while it is up (a toy that fell
// through late) closes it (see RewardPanels).
#include "engine/core/Ref.h"
#include "game/level/LevelController.h"
#include "game/ui/CanvasGroupUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ContinueUI : public CanvasGroupUI, public ContinueOffer {
public:
    static engine::Ref<ContinueUI> Instance;

    engine::Ref<engine::Button> takeButton;
    engine::Ref<engine::Button> declineButton;
    engine::Ref<engine::Text> priceText;

    // Opens the offer for `level`, which waits for the answer.
    void Offer(LevelController* level) override;
    bool Open() const;
    LevelController* OfferedLevel() const { return level.Get(); }
    void Take();
    void Decline();
    void Hide() override;

private:
    engine::Ref<LevelController> level;
};
