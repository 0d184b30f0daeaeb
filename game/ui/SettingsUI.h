/*
 * Pairs each switch with an on and an off sprite and offers the calls that buttons and other
 * screens use. Opening, closing and hiding all go through the private StartOpenClose.
 */
#pragma once
// The gear, its panel and the sound and vibration switches, kept in the
// stored settings.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class SettingsUI : public engine::Component {
public:
    // Seconds for a fade in either direction; a fade reversed half-way takes the full time again.
    static constexpr float OpenCloseTime = 0.2f;

    engine::SpriteRef soundOn;
    engine::SpriteRef soundOff;
    engine::SpriteRef vibrationOn;
    engine::SpriteRef vibrationOff;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Image> underlayImage;
    engine::Ref<engine::Image> settings;
    engine::Ref<engine::Image> sound;
    engine::Ref<engine::Image> vibration;

    bool SettingsOpened() const { return settingsOpened; }

    void Init();
    void OnClickOnSettings();
    void OnSoundClick();
    void OnVibrationClick();
    void ShowSettingsButton();
    void HideSettingsButton();

    void Start() override;

private:
    // The coroutine keeps a copy of the pointer, not of the component, so the component must
    // outlive the run.
    static engine::Routine OpenClose(SettingsUI* self, bool open);
    void SetFadedAlpha(float alpha);
    void StartOpenClose(bool open);

    // The direction last chosen by a click on the settings button, not a sign that the fade has
    // finished.
    bool settingsOpened = false;
};
