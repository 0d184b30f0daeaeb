#pragma once
// "Loading" followed by zero to three dots, cycling with game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class LoadingScreen : public engine::Component {
public:
    engine::Ref<engine::Text> loadingTMP;
    std::string loadingText = "Loading";
    float dotsSpeed = 1;

    void Update() override;
};
