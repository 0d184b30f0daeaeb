#pragma once
// The shipped main scene, played through its interface: taps land where an
// element is drawn and go through the same pointer routing as a finger.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelController.h"

namespace testing_support {

class MainSceneTest : public EngineTest {
protected:
    void LoadMain() {
        auto errors = engine::SceneManager::LoadSceneNow(0);
        ASSERT_TRUE(errors.empty()) << errors.front().Message();
    }
    // Loads the main scene and plays until the first level is on screen.
    void StartGame() {
        LoadMain();
        ASSERT_TRUE(RunUntil([] { return LevelController::Instance.Get() != nullptr; }, 5.0)) << "no level started";
        engine->RunSeconds(0.5);  // the overlay's fade
    }
    // An object of the interface by its path under the "UI" root.
    engine::GameObject* Ui(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("UI");
        if (!root) return nullptr;
        engine::Transform* t = root->transform->Find(path);
        return t ? t->gameObject : nullptr;
    }
    template <class T> T* UiComponent(const std::string& path) {
        engine::GameObject* go = Ui(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // A finger down and up on the middle of the element, a frame apart.
    void Tap(const std::string& path) {
        auto* rect = UiComponent<engine::RectTransform>(path);
        ASSERT_NE(rect, nullptr) << "no element " << path;
        const engine::Vector2 at = rect->WorldRect().Center();
        engine::Input::FeedTouch(3, engine::TouchPhase::Began, at);
        engine->RunFrames(1);
        engine::Input::FeedTouch(3, engine::TouchPhase::Ended, at);
        engine->RunFrames(1);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine->RunFrames(1);
        }
        return done();
    }
};

}  // namespace testing_support
