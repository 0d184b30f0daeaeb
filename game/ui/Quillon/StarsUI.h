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
};

}  // namespace Quillon::UI
