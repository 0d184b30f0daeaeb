#pragma once
// A hand that presses, slides left and right, and lets go, over and over.
#include "engine/core/Ref.h"
#include "game/ui/Quillon/TutorialItem.h"

namespace engine {
class RectTransform;
}

namespace Quillon::UI {

class Tutorial_HoldToMove : public TutorialItem {
public:
    engine::Ref<engine::RectTransform> hand;
    float moveTime = 0;
    float pressTime = 0;
    float interval = 0;

    void Play() override;

private:
    void PlayOnce();
};

}  // namespace Quillon::UI
