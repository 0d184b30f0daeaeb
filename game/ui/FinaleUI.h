#pragma once
// The ending: after the last level's win, a screen that says the path is
// cleared and counts the stars earned; its button starts the path again at
// level 1.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/CanvasGroupUI.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
}  // namespace engine

class FinaleUI : public CanvasGroupUI {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> starsText;
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::ParticleSystem>> effects;

    void Show() override;
    // Fades out and starts level 1 again.
    void Hide() override;

    static std::string Title(int levels);
    static std::string StarsLine(int stars, int levels);
    // Stars stored over the first `levels` levels.
    static int StarsEarned(int levels);
};
