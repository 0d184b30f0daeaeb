#pragma once
// A row of star slots: the first `count` show an earned star.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace Quillon::UI {

class StarsUI : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> stars;
    engine::SpriteRef starIcon;
    engine::SpriteRef starBackgroundIcon;

    void SetCount(int count);
    // Shows empty slots, then fills the first `count` one by one, `interval`
    // seconds apart, each with a small pop.
    void FillIn(int count, float interval = 0.3f);

private:
    static engine::Routine Fill(StarsUI* self, int count, float interval);
};

}  // namespace Quillon::UI
