#pragma once
// A hand that swipes from the centre to either side, fading as it goes.
#include "engine/core/Ref.h"
#include "game/ui/Quillon/TutorialItem.h"

namespace engine {
class Image;
}

namespace Quillon::UI {

class Tutorial_Swipe : public TutorialItem {
public:
    engine::Ref<engine::Image> hand;
    float moveTime = 0;

    void Play() override;

private:
    void PlayOnce();
    void Place(float pivotX, float alpha);
};

}  // namespace Quillon::UI
