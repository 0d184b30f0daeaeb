// Every control of the crane game, as laid out on phone-sized screens, takes a
// finger's press anywhere within TouchTarget::MinCssPixels of its centre: the
// HUD's buttons, the settings' switches, the joystick, the result screens'
// buttons and the 3D catch and turn buttons of every pit. The presses are
// routed by the real event system, so a control that is too small, or one
// that another covers, fails here. The restart button also keeps clear of
// the level label beside it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "app/EngineSetup.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchTarget.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/RotateClawButton.h"
#include "game/core/GameC.h"
#include "game/core/PrefabLevelsProvider.h"
#include "game/level/LevelController.h"
#include "game/ui/SettingsUI.h"

using namespace engine;

namespace {

struct Phone {
    int cssWidth, cssHeight;
    float pixelRatio;  // device pixels per CSS pixel
};

// Phones held upright, from the narrowest the game is laid out for.
const std::vector<Phone> kPhones = {{360, 640, 2}, {390, 844, 3}, {412, 915, 2.625f}};

struct Control {
    std::string name;
    GameObject* object;
    Vector2 centre;  // screen pixels
};

bool IsOrUnder(GameObject* hit, GameObject* control) {
    for (GameObject* g = hit; g; g = g->ParentObject())
        if (g == control) return true;
    return false;
}

class TouchTargetTest : public testing_support::EngineTest {
protected:
    void Lay(const Phone& phone) {
        cssPixel = phone.pixelRatio;
        const GameFrame frame = ScreenLayout::Fit(static_cast<int>(std::lround(phone.cssWidth * phone.pixelRatio)),
                                                  static_cast<int>(std::lround(phone.cssHeight * phone.pixelRatio)));
        Screen::SetSize(frame.width, frame.height);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine->Frame();
        return done();
    }

    // The UI controls that take presses now, and the 3D buttons of the level;
    // only those under `within`, when given (a result screen covers the rest).
    static std::vector<Control> Controls(const std::string& within = "") {
        std::vector<Control> out;
        for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
            for (const CanvasItem& item : canvas->LayoutInDrawOrder()) {
                GameObject* go = item.graphic->gameObject;
                const bool control = go->GetComponent<engine::Button>() || go->GetComponent<Toggle>() ||
                                     go->GetComponent<InputField>() || go->GetComponent<Joystick>();
                if (!control || !item.graphic->raycastTarget || !item.groupsBlockRaycasts) continue;
                out.push_back({go->transform->Path(), go, item.rect.Center()});
            }
        Camera* camera = Camera::Main();
        for (auto* c : Engine::Current().FindObjectsOfType<CatchToyButton>()) out.push_back(World(camera, c->gameObject));
        for (auto* c : Engine::Current().FindObjectsOfType<RotateClawButton>()) out.push_back(World(camera, c->gameObject));
        if (!within.empty()) std::erase_if(out, [&](const Control& c) { return c.name.rfind(within + "/", 0) != 0; });
        return out;
    }
    static Control World(Camera* camera, GameObject* go) {
        const Vector3 centre = go->transform->TransformPoint(go->GetComponent<BoxCollider>()->center);
        const Vector3 s = camera->WorldToScreenPoint(centre);
        return {go->transform->Path(), go, {s.x, s.y}};
    }

    // Presses at the centre and around a circle of the smallest target's size.
    void ExpectFingerSized(const std::vector<Control>& controls, const std::string& where) {
        const float reach = (TouchTarget::MinCssPixels * 0.5f - 0.5f) * cssPixel;
        for (const Control& c : controls) {
            for (int i = -1; i < 8; ++i) {
                const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
                const Vector2 at = i < 0 ? c.centre : c.centre + Vector2(std::cos(a), std::sin(a)) * reach;
                GameObject* hit = EventSystem::Current().RaycastAll(at, nullptr, nullptr);
                EXPECT_TRUE(IsOrUnder(hit, c.object))
                    << where << ": " << c.name << " misses a press " << (i < 0 ? 0.0f : reach / cssPixel)
                    << " CSS px from its centre at angle " << i * 45 << " (it reaches "
                    << (hit ? hit->transform->Path() : std::string("nothing")) << ")";
            }
        }
    }
    // By the end of its path (a level's objects sit under its instance's name).
    static Control Find(const std::vector<Control>& controls, const std::string& name) {
        for (const Control& c : controls)
            if (c.name.size() >= name.size() && c.name.compare(c.name.size() - name.size(), name.size(), name) == 0)
                return c;
        ADD_FAILURE() << "no control " << name;
        return {};
    }

    float cssPixel = 1;
};

TEST_F(TouchTargetTest, EveryControlTakesAFingerOnEveryPhone) {
    app::ConfigureEngine(*engine);
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(std::to_string(phone.cssWidth) + "x" + std::to_string(phone.cssHeight));
        Lay(phone);
        ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
        const int pits = Engine::Current().FindObjectOfType<PrefabLevelsProvider>()->LevelsCount();
        for (int pit = 0; pit < pits; ++pit) {
            ASSERT_TRUE(RunUntil([] { return LevelController::Instance && !GameC::Instance->LevelEnded(); }, 5));
            engine->RunSeconds(1.0);  // the loading overlay lifts
            const std::vector<Control> playing = Controls();
            const std::string where = "pit " + std::to_string(pit);
            for (const char* name : {"Controls/CatchButton/Press", "Controls/RotateButton/Press", "Canvas/Joystick",
                                     "UI/HUD/Restart", "UI/HUD/ClawMachine", "UI/Settings/Gear"})
                EXPECT_NE(Find(playing, name).object, nullptr) << where;
            ExpectFingerSized(playing, where);
            GameC::Instance->NextLevel();
            engine->Frame();
        }

        // The settings' switches, once the gear has opened them.
        SettingsUI* settings = Engine::Current().FindObjectOfType<SettingsUI>();
        settings->OnClickOnSettings();
        engine->RunSeconds(SettingsUI::OpenCloseTime + 0.1);
        const std::vector<Control> open = Controls();
        EXPECT_NE(Find(open, "UI/Settings/SoundButton").object, nullptr);
        ExpectFingerSized(open, "settings open");
        settings->OnClickOnSettings();
        engine->RunSeconds(SettingsUI::OpenCloseTime + 0.1);

        // The result screens' buttons, over the level.
        for (bool won : {true, false}) {
            GameC::Instance->LevelEnd(won);
            const std::string screen = won ? "UI/WinScreen" : "UI/LoseScreen";
            CanvasGroup* group = GameObject::Find("UI")->transform->Find(screen.substr(3))->gameObject->GetComponent<CanvasGroup>();
            ASSERT_TRUE(RunUntil([&] { return group->gameObject->ActiveSelf() && group->alpha >= 1.0f; }, 5)) << screen;
            const std::vector<Control> result = Controls(screen);
            const Control button = Find(result, screen + (won ? "/Card/Next" : "/Card/Replay"));
            ASSERT_NE(button.object, nullptr) << screen;
            ExpectFingerSized(result, screen);
            ASSERT_TRUE(button.object->GetComponent<engine::Button>()->IsInteractable()) << screen;
            button.object->GetComponent<engine::Button>()->Press();
            ASSERT_TRUE(RunUntil([&] { return !GameC::Instance->LevelEnded() && !group->gameObject->ActiveSelf(); }, 5))
                << screen;
        }
    }
}

// The restart button's press area keeps a gap from the level label, so a tap
// meant for the label (or a near miss of it) never restarts the level.
TEST_F(TouchTargetTest, TheRestartKeepsClearOfTheLevelLabel) {
    app::ConfigureEngine(*engine);
    const Phone phone = kPhones.front();
    Lay(phone);
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    ASSERT_TRUE(RunUntil([] { return LevelController::Instance != nullptr; }, 5));
    Transform* hud = GameObject::Find("UI")->transform->Find("HUD");
    Graphic* restart = hud->Find("Restart")->gameObject->GetComponent<Graphic>();
    const Rect press = restart->HitRect(restart->WorldRect(), restart->GetCanvas()->ScaleFactor());
    const Rect label = hud->Find("LevelPill")->gameObject->GetComponent<RectTransform>()->WorldRect();
    const float dx = std::max({0.0f, label.x - press.Max().x, press.x - label.Max().x});
    const float dy = std::max({0.0f, label.y - press.Max().y, press.y - label.Max().y});
    EXPECT_GE(std::hypot(dx, dy) / phone.pixelRatio, 8.0f) << "CSS px between the restart's press area and the label";
}

}  // namespace
