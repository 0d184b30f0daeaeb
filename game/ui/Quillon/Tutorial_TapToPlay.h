#pragma once
// A hand that taps while a circle flashes under it.
#include "engine/core/Ref.h"
#include "game/ui/Quillon/TutorialItem.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Quillon::UI {

class Tutorial_TapToPlay : public TutorialItem {
public:
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::Image> circle;
    float moveTime = 0;
    float interval = 0;

    void Play() override;

private:
    void PlayOnce();
};

}  // namespace Quillon::UI
