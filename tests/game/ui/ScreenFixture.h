#pragma once
// The main scene's services for screen tests: the save system, the game
// controller and a level loader whose provider finishes loading only when
// the test says so, so the time between loading start and loaded is visible.
#include <functional>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnalyticsHelperTestAccess.h"
#include "game/core/GameC.h"
#include "game/core/ILevelProvider.h"
#include "game/core/LevelsController.h"
#include "game/core/SaveLoadSystem.h"

namespace screen_test {

class ManualLevelsProvider : public engine::Component, public ILevelProvider {
public:
    engine::Event<> loaded;
    std::vector<int> requests;
    bool pending = false;

    engine::EventToken SubscribeLevelLoaded(const engine::Object* owner, std::function<void()> fn) override {
        return loaded.Subscribe(owner, std::move(fn));
    }
    void UnsubscribeLevelLoaded(engine::EventToken token) override { loaded.Unsubscribe(token); }
    int LevelsCount() const override { return 10; }
    void LoadLevel(int number) override {
        requests.push_back(number);
        pending = true;
    }
    void Reload() override { pending = true; }
    void Finish() {
        pending = false;
        loaded.Invoke();
    }
};

class ScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildServices();
    }
    // Builds the services again, as a fresh start of the game does.
    void BuildServices() {
        AnalyticsHelperTestAccess::ResetSession();
        engine::GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>();
        game = engine::GameObject::Create("GameC")->AddComponent<GameC>();
        game->levelsAmount = 10;
        engine::GameObject* loaderObject = engine::GameObject::Create("LevelsController");
        provider = loaderObject->AddComponent<ManualLevelsProvider>();
        loader = loaderObject->AddComponent<LevelsController>();
    }
    void RestartGame() {
        Restart();
        BuildServices();
    }

    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Image>();
    }
    static engine::Button* MakeButton(const std::string& name, engine::Transform* parent = nullptr) {
        engine::Image* image = MakeImage(name, parent);
        return image->gameObject->AddComponent<engine::Button>();
    }
    static engine::Text* MakeText(const std::string& name, const std::string& text = "") {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* t = go->AddComponent<engine::Text>();
        t->text = text;
        return t;
    }
    // Runs frames until the game controller's one-frame deferral has passed:
    // init complete, then the stored level's start.
    void StartGame() { engine->RunFrames(2); }

    GameC* game = nullptr;
    LevelsController* loader = nullptr;
    ManualLevelsProvider* provider = nullptr;
};

}  // namespace screen_test
