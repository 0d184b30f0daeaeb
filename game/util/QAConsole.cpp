#include "game/util/QAConsole.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/SLS.h"

void QAConsole::Awake() {
    CLAW_REQUIRE(loadLevelButton).onClick.AddListener(this, [this] { LoadLevel(); });
    CLAW_REQUIRE(showQAConsoleButton).onClick.AddListener(this, [this] { OpenConsole(); });
}

void QAConsole::OpenConsole() {
    isOpen = !isOpen;
    CLAW_REQUIRE(qaPanel).SetActive(isOpen);
}

int QAConsole::ParseLevel(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (*first == '+') ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    return (ec == std::errc() && ptr == last) ? value : 0;
}

// The panel hides but isOpen stays as it was, so the show button's next press
// only flips the flag back.
void QAConsole::LoadLevel() {
    const int n = ParseLevel(CLAW_REQUIRE(levelInputField).text);
    CLAW_REQUIRE(qaPanel).SetActive(false);
    UnloadLogic(n);
    LoadLogic(n);
}

// The stored level is set before the engine is asked, so it is set even when
// there is no scene to unload.
void QAConsole::UnloadLogic(int n) {
    SLS::Data().Game.Level.SetValue(n);
    engine::Scene* loaded = engine::SceneManager::GetSceneAt(1);
    if (!loaded) throw std::runtime_error("QAConsole: no level scene is loaded to unload");
    engine::SceneManager::UnloadSceneAsync(loaded);
}

void QAConsole::LoadLogic(int n) {
    SLS::Data().Game.Level.SetValue(n);
    engine::SceneManager::LoadSceneAsync(n, engine::LoadSceneMode::Additive);
}

CLAW_REGISTER_COMPONENT(QAConsole) {
    t.Field("showQAConsoleButton", &QAConsole::showQAConsoleButton);
    t.Field("qaPanel", &QAConsole::qaPanel);
    t.Field("levelInputField", &QAConsole::levelInputField);
    t.Field("loadLevelButton", &QAConsole::loadLevelButton);
    t.Command("OpenConsole", &QAConsole::OpenConsole);
    t.Command("LoadLevel", &QAConsole::LoadLevel);
    t.Command("UnloadLogic", &QAConsole::UnloadLogic);
    t.Command("LoadLogic", &QAConsole::LoadLogic);
}
