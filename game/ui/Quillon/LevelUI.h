#pragma once
// The level label ("Level 3") and the restart request.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Quillon::UI {

class StarsUI;

class LevelUI : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    std::string levelFormat = "Level {0}";
    // Optional: a small row with the best stars already earned on the level.
    engine::Ref<StarsUI> stars;

    // levelNumber counts from 0; the label counts from 1.
    void SetLevel(int levelNumber);
    void Restart();

    void Awake() override;

private:
    void Init();
    void ShowStars();

    int level = 0;
};

}  // namespace Quillon::UI
