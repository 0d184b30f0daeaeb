#pragma once
// Shows the stored diamonds and follows their changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class DiamondsForm : public engine::Component {
public:
    engine::Ref<engine::Text> coinsCount;

    void SetDiamondsCount(int count);

    void Start() override;

private:
    void Init();
};
