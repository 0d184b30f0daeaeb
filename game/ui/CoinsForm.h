#pragma once
// Shows the stored coins and follows their changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class CoinsForm : public engine::Component {
public:
    engine::Ref<engine::Text> coinsCount;

    void SetCoinsCount(int count);

    void Start() override;

private:
    void Init();
};
