#pragma once
// Shows the stored coins and follows their changes. A rise counts up on the
// label (while the paid coins fly to it); a fall shows at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class CoinsForm : public engine::Component {
public:
    engine::Ref<engine::Text> coinsCount;
    float countUpDelay = 0.4f;  // seconds before the count starts, about a coin's flight
    float countUpTime = 0.6f;   // seconds the count takes

    void SetCoinsCount(int count);
    // The number the label shows now.
    int Shown() const { return shown; }

    void Start() override;

private:
    void Init();
    void Follow(int count);
    static engine::Routine CountUp(CoinsForm* self, int from, int to);

    int shown = 0;
    engine::RoutineHandle counting;
};
