#pragma once
// The level label ("Level 3") and the restart request.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Quillon::UI {

class LevelUI : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    std::string levelFormat = "Level {0}";

    // levelNumber counts from 0; the label counts from 1.
    void SetLevel(int levelNumber);
    void Restart();

    void Awake() override;

private:
    void Init();
};

}  // namespace Quillon::UI
