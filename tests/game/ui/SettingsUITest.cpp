/*
 * Drives the settings panel through its public click methods and checks the icons, the fade, the
 * stored switches and the haptics flag. Each test builds the services first, then the panel
 * objects, and runs one frame before clicking, which also gives the icons their first sprites. A
 * click changes the live data at once, while the copy in Prefs follows in a later frame, subject
 * to the save cooldown. The haptics flag is static and outlives the engine, so the fixture resets
 * it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Haptics.h"
#include "game/core/SLS.h"
#include "game/ui/SettingsUI.h"

using namespace engine;

namespace {

// Each call makes a new sprite, so the tests compare against the references kept in the fixture
// instead of asking again by path.
SpriteRef NamedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->resourcePath = name;
    return s;
}

class SettingsUITest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Haptics::SetEnabled(true);  // as every fresh process starts
        BuildPanel();
    }
    // A test that ends with haptics off would otherwise pass that state on to whatever runs next
    // in the same process.
    void TearDown() override {
        Haptics::SetEnabled(true);
        ScreenTest::TearDown();
    }
    // Needed again after RestartGame, because the object pointers belong to the old scene. The
    // sprites are fixture members and are reused, so icon checks still hold after a restart.
    void BuildPanel() {
        GameObject* root = GameObject::Create("Settings");
        gear = MakeImage("Gear", root->transform);
        underlay = MakeImage("Underlay", root->transform);
        soundButton = MakeButton("SoundButton", root->transform);
        vibrationButton = MakeButton("VibrationButton", root->transform);
        soundIcon = MakeImage("SoundIcon", soundButton->transform);
        vibrationIcon = MakeImage("VibrationIcon", vibrationButton->transform);
        // Starts closed: alpha 0, with three different colour channels so a fade that touched more
        // than alpha would show.
        for (Graphic* g : Faded()) g->color = Color(0.2f, 0.4f, 0.6f, 0);
        vibrationButton->gameObject->SetActive(false);
        panel = root->AddComponent<SettingsUI>();
        panel->soundOn = soundOn;
        panel->soundOff = soundOff;
        panel->vibrationOn = vibrationOn;
        panel->vibrationOff = vibrationOff;
        panel->soundButton = soundButton;
        panel->vibrationButton = vibrationButton;
        panel->underlayImage = underlay;
        panel->settings = gear;
        panel->sound = soundIcon;
        panel->vibration = vibrationIcon;
    }
    // Reads the pointers at the time of the call, so it needs a built panel. The gear is left out
    // because it does not fade.
    std::vector<Graphic*> Faded() {
        return {soundIcon, vibrationIcon, soundButton->GetImage(), vibrationButton->GetImage(), underlay};
    }
    // Falls back to an empty object when nothing is stored. Indexing a missing switch then gives
    // null, which equals neither true nor false, so the check fails without throwing.
    nlohmann::json StoredSettings() {
        return nlohmann::json::parse(Prefs::GetString("Data", "{}")).value("Settings", nlohmann::json::object());
    }

    SpriteRef soundOn = NamedSprite("UI/SoundOn"), soundOff = NamedSprite("UI/SoundOff");
    SpriteRef vibrationOn = NamedSprite("UI/VibrationOn"), vibrationOff = NamedSprite("UI/VibrationOff");
    Image *gear = nullptr, *underlay = nullptr, *soundIcon = nullptr, *vibrationIcon = nullptr;
    Button *soundButton = nullptr, *vibrationButton = nullptr;
    SettingsUI* panel = nullptr;
};

TEST_F(SettingsUITest, BothSwitchesOffAreStillOffAfterARestart) {
    engine->Frame();
    EXPECT_EQ(soundIcon->sprite, soundOn);
    EXPECT_EQ(vibrationIcon->sprite, vibrationOn);
    panel->OnSoundClick();
    panel->OnVibrationClick();
    EXPECT_EQ(soundIcon->sprite, soundOff);
    EXPECT_EQ(vibrationIcon->sprite, vibrationOff);
    EXPECT_FALSE(Haptics::Enabled());
    engine->RunSeconds(1.5);  // past the save cooldown

    RestartGame();
    // The flag is still false from the click before the restart; without this line the last check
    // would pass even if the stored choice were ignored.
    Haptics::SetEnabled(true);  // a new process
    BuildPanel();
    engine->Frame();
    EXPECT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_FALSE(SLS::Data().Settings.VibrationEnabled.Value());
    EXPECT_EQ(soundIcon->sprite, soundOff);
    EXPECT_EQ(vibrationIcon->sprite, vibrationOff);
    EXPECT_FALSE(Haptics::Enabled());  // follows the stored choice from the start
}

TEST_F(SettingsUITest, EachSoundClickIsStoredAndTwoReturnToTheFirstValue) {
    engine->Frame();
    panel->OnSoundClick();
    // The first click reaches Prefs after a single frame; the second one comes too soon after that
    // write and has to wait.
    engine->Frame();
    EXPECT_EQ(StoredSettings()["SoundEnabled"]["Value"], false);
    panel->OnSoundClick();
    EXPECT_EQ(soundIcon->sprite, soundOn);
    engine->RunSeconds(1.5);  // the second write waits out the cooldown
    EXPECT_EQ(StoredSettings()["SoundEnabled"]["Value"], true);
    EXPECT_TRUE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_TRUE(Haptics::Enabled());  // the sound switch leaves haptics alone
}

TEST_F(SettingsUITest, TheGearFadesThePanelInOverAFifthOfASecondAndOutAgain) {
    engine->Frame();
    panel->OnClickOnSettings();
    EXPECT_TRUE(panel->SettingsOpened());
    EXPECT_TRUE(vibrationButton->gameObject->ActiveSelf());
    // At 60 frames a second, 5 frames are 0.083 s, about 0.42 of a 0.2 s linear fade and inside
    // the 0.4 to 0.6 allowed. Ten more frames bring it to 0.25 s, past the end.
    engine->RunFrames(5);
    for (Graphic* g : Faded()) {
        EXPECT_NEAR(g->color.a, 0.5f, 0.1f);
        EXPECT_FLOAT_EQ(g->color.b, 0.6f);  // only alpha changes
    }
    engine->RunFrames(10);
    for (Graphic* g : Faded()) EXPECT_FLOAT_EQ(g->color.a, 1.0f);

    panel->OnClickOnSettings();
    EXPECT_FALSE(panel->SettingsOpened());
    engine->RunFrames(15);
    for (Graphic* g : Faded()) EXPECT_FLOAT_EQ(g->color.a, 0.0f);
    EXPECT_FALSE(vibrationButton->gameObject->ActiveSelf());
}

TEST_F(SettingsUITest, ASecondQuickClickClosesFromFullyOpen) {
    engine->Frame();
    panel->OnClickOnSettings();
    engine->RunFrames(2);
    ASSERT_LT(underlay->color.a, 0.4f);
    // No frame runs between this click and the next check, so the click itself has to set the new
    // alpha.
    panel->OnClickOnSettings();
    // The closing run starts from its own full value, not from the alpha reached.
    EXPECT_GT(underlay->color.a, 0.85f);
    engine->RunFrames(15);
    EXPECT_FLOAT_EQ(underlay->color.a, 0.0f);
    EXPECT_FALSE(vibrationButton->gameObject->ActiveSelf());
}

TEST_F(SettingsUITest, HidingTheGearClosesThePanel) {
    engine->Frame();
    panel->OnClickOnSettings();
    engine->RunFrames(15);
    // The closing fade has to run to its end while the gear object is inactive.
    panel->HideSettingsButton();
    EXPECT_FALSE(gear->gameObject->ActiveSelf());
    engine->RunFrames(15);
    EXPECT_FLOAT_EQ(soundIcon->color.a, 0.0f);
    panel->ShowSettingsButton();
    EXPECT_TRUE(gear->gameObject->ActiveSelf());
}

}  // namespace
