#pragma once
// The machine's words to the player: a line that says what to do next (steer
// and DROP; with a prize in the claw, bring it to the chute and OPEN, which
// lights up), the key line for players with a keyboard or mouse (hidden once
// the screen is touched), and the win banner when a prize pays.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace clawmachine {

class Manager_ClawMovement;

class MachineHud_ClawMachine : public engine::Component {
public:
    engine::Ref<Manager_ClawMovement> manager;
    engine::Ref<engine::Text> prompt;
    engine::Ref<engine::GameObject> promptBox;  // hidden while there is nothing to say
    engine::Ref<engine::GameObject> keysLine;
    engine::Ref<engine::Button> openButton;  // glows while a prize waits to be let go
    engine::Ref<engine::CanvasGroup> winBanner;
    engine::Ref<engine::Text> winText;
    std::string gripGroup = "claw";  // the claw's fingers, as the physics grip names them
    float bannerSeconds = 1.8f;

    enum class Step { Aim, Dropping, Release };
    static const char* PromptText(Step step);
    static std::string WinText(int coins);

    // What the player is to do now.
    Step CurrentStep() const;
    bool ShowsKeys() const { return keysSeen; }

    void Start() override;
    void Update() override;

private:
    void WatchInput();
    void ShowWin(int coins);
    bool keysSeen = false;
    engine::Vector2 lastMouse{-1, -1};
    float bannerLeft = 0;
    engine::Color openColor{1, 1, 1, 1};
};

}  // namespace clawmachine
