#pragma once
// The HUD's golden-claw button: buys the booster for its diamonds, shows its
// price while one can be bought, "ON" while one waits for the next catch,
// and looks switched off when the diamonds are short.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BoosterButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> label;

    void Buy();
    void Update() override;
};
