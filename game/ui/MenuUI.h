#pragma once
// The screen hub: covers the screen while a level loads, locks the restart
// button meanwhile, and shows the win or lose screen when a level ends.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine
namespace Quillon::UI {
class LevelUI;
}
class SettingsUI;
class WinUI;
class LoseUI;

class MenuUI : public engine::Component {
public:
    static engine::Ref<MenuUI> Instance;

    engine::Ref<SettingsUI> settingsUI;
    engine::Ref<WinUI> winUI;
    engine::Ref<LoseUI> loseUI;
    engine::Ref<Quillon::UI::LevelUI> levelUI;
    engine::Ref<engine::Transform> coinsUI;
    engine::Ref<engine::Image> blackImage;
    engine::Ref<engine::Button> restartButton;

    void Init();
    void OnLevelEnd(bool playerWon);
    void OnLevelLoadingStart();
    void OnLevelLoaded();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::EventToken initToken = 0;
    engine::EventToken levelEndToken = 0;
    engine::EventToken loadingStartToken = 0;
    engine::EventToken loadedToken = 0;
};
