/*
 * Shows and flips the sound and vibration switches and fades the panel that holds them. The stored
 * settings are the source: Init copies them to the icons and the haptics service, and a click
 * flips the stored value first and then updates the icon to match. Opening and closing share one
 * coroutine, which drives a single alpha through SetFadedAlpha.
 */
#include "game/ui/SettingsUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SLS.h"
#include "game/util/Extensions.h"

void SettingsUI::Start() { Init(); }

// The haptics switch follows the stored choice from the start, so a player
// who turned vibration off does not feel it again after a restart.
void SettingsUI::Init() {
    SettingsData& s = SLS::Data().Settings;
    CLAW_REQUIRE(sound).sprite = s.SoundEnabled.Value() ? soundOn : soundOff;
    CLAW_REQUIRE(vibration).sprite = s.VibrationEnabled.Value() ? vibrationOn : vibrationOff;
    engine::Haptics::SetEnabled(s.VibrationEnabled.Value());
}

void SettingsUI::OnClickOnSettings() {
    // Flipped before the fade runs, so a second click during the fade already asks for the
    // opposite direction.
    settingsOpened = !settingsOpened;
    StartOpenClose(settingsOpened);
}

void SettingsUI::OnSoundClick() {
    StoredValue<bool>& stored = SLS::Data().Settings.SoundEnabled;
    // The next state comes from the store, not from the icon shown, so the two cannot drift apart
    // over repeated clicks.
    const bool next = !stored.Value();
    stored.SetValue(next);
    CLAW_REQUIRE(sound).sprite = next ? soundOn : soundOff;
}

void SettingsUI::OnVibrationClick() {
    StoredValue<bool>& stored = SLS::Data().Settings.VibrationEnabled;
    const bool next = !stored.Value();
    stored.SetValue(next);
    CLAW_REQUIRE(vibration).sprite = next ? vibrationOn : vibrationOff;
    // Storing the choice does not reach the haptics service by itself; without this call the
    // change would wait for the next Init.
    engine::Haptics::SetEnabled(next);
}

void SettingsUI::ShowSettingsButton() { CLAW_REQUIRE(settings).gameObject->SetActive(true); }

void SettingsUI::HideSettingsButton() {
    CLAW_REQUIRE(settings).gameObject->SetActive(false);
    StartOpenClose(false);
}

void SettingsUI::StartOpenClose(bool open) {
    // Two fades at once would write different alphas to the same graphics. This stops every
    // coroutine on the component, so an unrelated one started here later would be cut off as well.
    StopAllCoroutines();
    StartCoroutine(OpenClose(this, open));
}

void SettingsUI::SetFadedAlpha(float alpha) {
    engine::Graphic* graphics[] = {&CLAW_REQUIRE(sound), &CLAW_REQUIRE(vibration),
                                   CLAW_REQUIRE(soundButton).GetImage(), CLAW_REQUIRE(vibrationButton).GetImage(),
                                   &CLAW_REQUIRE(underlayImage)};
    // A button may have no image, which leaves a null entry; it is skipped and the others still
    // fade.
    for (engine::Graphic* g : graphics)
        if (g) g->SetColor(Extensions::WithAlpha(g->GetColor(), alpha));
}

// Each run starts from the full value of its own direction, not from the
// alpha reached, so a click mid-way jumps to the start of the new direction.
engine::Routine SettingsUI::OpenClose(SettingsUI* self, bool open) {
    const float duration = OpenCloseTime;
    float t = 0;
    // The button is switched on before the first step so the fade in can be seen, and switched off
    // only after the loop when closing so the fade out can be seen too.
    if (open) self->vibrationButton.Required(self, "vibrationButton").gameObject->SetActive(true);
    while (t < duration) {
        t += engine::Time::DeltaTime();
        self->SetFadedAlpha(open ? t / duration : 1.0f - t / duration);
        co_await engine::NextFrame{};
    }
    // The last step can pass the end: t = 0.21 gives 1.05 when opening and -0.05 when closing. The
    // exact end value is written here.
    self->SetFadedAlpha(open ? 1.0f : 0.0f);
    if (!open) self->vibrationButton.Required(self, "vibrationButton").gameObject->SetActive(false);
}

CLAW_REGISTER_COMPONENT(SettingsUI) {
    t.Field("soundOn", &SettingsUI::soundOn);
    t.Field("soundOff", &SettingsUI::soundOff);
    t.Field("vibrationOn", &SettingsUI::vibrationOn);
    t.Field("vibrationOff", &SettingsUI::vibrationOff);
    t.Field("soundButton", &SettingsUI::soundButton);
    t.Field("vibrationButton", &SettingsUI::vibrationButton);
    t.Field("underlayImage", &SettingsUI::underlayImage);
    t.Field("settings", &SettingsUI::settings);
    t.Field("sound", &SettingsUI::sound);
    t.Field("vibration", &SettingsUI::vibration);
    t.Command("Init", &SettingsUI::Init);
    t.Command("OnClickOnSettings", &SettingsUI::OnClickOnSettings);
    t.Command("OnSoundClick", &SettingsUI::OnSoundClick);
    t.Command("OnVibrationClick", &SettingsUI::OnVibrationClick);
    t.Command("ShowSettingsButton", &SettingsUI::ShowSettingsButton);
    t.Command("HideSettingsButton", &SettingsUI::HideSettingsButton);
}
