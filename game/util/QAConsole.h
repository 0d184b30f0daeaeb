#pragma once
// A development console that jumps to a level scene by its number.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class QAConsole : public engine::Component {
public:
    engine::Ref<engine::Button> showQAConsoleButton;
    engine::Ref<engine::GameObject> qaPanel;
    engine::Ref<engine::InputField> levelInputField;
    engine::Ref<engine::Button> loadLevelButton;
    bool isOpen = false;

    void OpenConsole();
    void LoadLevel();
    void UnloadLogic(int n);
    void LoadLogic(int n);

    // The typed text as a level number; 0 when it is not a decimal integer.
    static int ParseLevel(const std::string& text);

    void Awake() override;
};
