/*
 * Builds a JSON snapshot of the running game from the objects that exist at the moment of the
 * call, and hands the builder to the web page layer during static initialisation. The window, save
 * data, UI, map, level and claw are looked up separately, so a missing one drops its own keys and
 * the rest is still reported. The toys to catch come from joining two sources: the current level's
 * rows in the level table and the tagged toys in the scene.
 */
#include "app/GameStateProbe.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/Window.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Joystick.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawController.h"
#include "game/core/GameC.h"
#include "game/core/SaveLoadSystem.h"
#include "game/level/LevelController.h"
#include "game/ui/LevelMapUI.h"
#include "game/level/TextFileRead.h"

namespace app {

namespace {

// Where the toys the level asks for lie, as a player sees them in the pit.
nlohmann::json GoalToyPositions(SaveLoadSystem* save) {
    // Made an array at once, because a default json value is null: the early returns below then
    // give [] and the reader can loop over it either way.
    nlohmann::json out = nlohmann::json::array();
    TextFileRead* table = TextFileRead::Instance.Get();
    if (!table || !save || !save->Data()) return out;
    // The saved level number indexes the table directly from 0: with 30 levels, 29 is the last
    // that fits, while 30 or -1 gives an empty list.
    const int n = save->Data()->Game.Level.Value();
    if (n < 0 || n >= static_cast<int>(table->levelsInfo.size())) return out;
    // A row counts only with exactly three cells and "TRUE" in the last. {"Bear", "2", "TRUE"}
    // puts "Bear(Clone)" in the set, the name its toys must bear in the scene; the middle cell is
    // not read.
    std::set<std::string> goals;
    for (const auto& item : table->levelsInfo[static_cast<size_t>(n)].items)
        if (item.size() == 3 && item[2] == "TRUE") goals.insert(item[0] + "(Clone)");
    for (engine::GameObject* toy : engine::GameObject::FindGameObjectsWithTag("Toy")) {
        // The whole name must match, and a toy hidden or about to be destroyed is left out, as
        // nobody can catch it any more.
        if (toy->IsDestroyPending() || !toy->ActiveInHierarchy() || !goals.count(toy->name)) continue;
        const engine::Vector3 p = toy->transform->Position();
        out.push_back({p.x, p.y, p.z});
    }
    return out;
}

}  // namespace

namespace {
// The page's tests read it (claw_state) where there is a page.
[[maybe_unused]] const bool kProbeOffered = (engine::platform::WebPage::SetStateProbe(&GameStateJson), true);
}  // namespace

std::string GameStateJson() {
    nlohmann::json j = nlohmann::json::object();
    // Asked before Current(), so a call with no engine running answers "{}".
    if (!engine::Engine::HasCurrent()) return j.dump();
    engine::Engine& e = engine::Engine::Current();
    j["frame"] = engine::Time::FrameCount();
    if (auto* window = e.FindSystem<engine::platform::Window>(); window && window->IsOpen()) {
        const engine::GameFrame& f = window->Frame();
        j["drawable"] = {window->DrawableWidth(), window->DrawableHeight()};
        j["gameFrame"] = {f.x, f.y, f.width, f.height};
    }
    if (SaveLoadSystem* save = SaveLoadSystem::Instance.Get(); save && save->Data()) {
        j["level"] = save->Data()->Game.Level.Value();
        j["sound"] = save->Data()->Settings.SoundEnabled.Value();
        j["vibration"] = save->Data()->Settings.VibrationEnabled.Value();
        j["savePending"] = save->needSave;  // asked for during the cooldown, not written yet
        j["coins"] = save->Data()->Game.Coins.Value();
        j["diamonds"] = save->Data()->Game.Diamonds.Value();
        j["dailyStreak"] = save->Data()->Game.DailyStreak.Value();
        j["goldenClaw"] = save->Data()->Game.GoldenClaw.Value();
        j["album"] = save->Data()->Game.Album.Value();
    }
    // Where a finger finds the settings and the win screen's button (centres of the shown elements).
    if (engine::GameObject* ui = engine::GameObject::Find("UI")) {
        nlohmann::json points = nlohmann::json::object();
        // Each path is both the way down from the UI object and the key in the output, so renaming
        // an element in the scene makes its key vanish without an error.
        for (const char* path : {"Settings/Gear", "Settings/SoundButton", "Settings/VibrationButton", "WinScreen/Card/Next",
                                 "LoseScreen/Card/Replay", "HUD/Map", "LevelMap/Footer/Play",
                                 "Tutorial/HoldToMove", "Tutorial/TapToCatch", "DailyReward/Card/Take",
                                 "HUD/AlbumButton", "Album/Card/Close", "HUD/Booster", "Continue/Card/Take"}) {
            engine::Transform* t = ui->transform->Find(path);
            auto* rect = t ? t->gameObject->GetComponent<engine::RectTransform>() : nullptr;
            // A path not found leaves rect null too, so this test also protects the use of t after
            // it.
            if (!rect || !t->gameObject->ActiveInHierarchy()) continue;
            const engine::Vector2 c = rect->WorldRect().Center();
            points[path] = {c.x, c.y};
        }
        // Written even when no listed element is showing: an empty object means nothing to press,
        // a missing key means no UI object.
        j["ui"] = points;
    }
    if (const LevelMapUI* map = LevelMapUI::Instance.Get()) {
        j["mapOpen"] = map->IsOpen();
        j["mapScroll"] = map->Scroll();
        j["mapMaxScroll"] = map->MaxScroll();
    }
    LevelController* level = LevelController::Instance.Get();
    ClawController* claw = e.FindObjectOfType<ClawController>();
    // Always present once an engine runs, unlike the level and claw keys below, so a reader can
    // wait on it first.
    j["playing"] = level != nullptr && claw != nullptr;
    if (level) {
        j["moves"] = level->moveAmount;
        j["goalToys"] = level->toysAmount;
        j["won"] = level->levelWin;
    }
    if (GameC* game = GameC::Instance.Get()) j["ended"] = game->LevelEnded();
    if (claw) {
        const engine::Vector3 p = claw->transform->Position();
        j["claw"] = {p.x, p.y, p.z};
        j["catching"] = claw->IsCatching();
        // Where the claw can go, and the line beyond which a catch is taken.
        j["bounds"] = {claw->boundaryX_Left, claw->boundaryX_Right, claw->boundaryZ_Forward, claw->boundaryZ_Back};
        if (engine::Transform* marker = claw->toyBoyndaryZ_Forward.Get()) j["markerZ"] = marker->Position().z;
        // The save may be null here; the function then returns an empty array.
        j["goalToysAt"] = GoalToyPositions(SaveLoadSystem::Instance.Get());
        if (engine::Joystick* stick = claw->joystick.Get()) {
            j["stick"] = {stick->Horizontal(), stick->Vertical()};
            j["stickHeld"] = stick->IsHeld();
            if (auto* rect = stick->GetComponent<engine::RectTransform>()) {
                const engine::Rect r = rect->WorldRect();
                // Centre and width only: a stick 200 wide centred on (360, 300) gives [360, 300,
                // 200].
                j["stickAt"] = {r.Center().x, r.Center().y, r.width};
            }
        }
        // The button's position is projected through the main camera, so without one the key is
        // left out.
        if (auto* button = e.FindObjectOfType<CatchToyButton>(); button && engine::Camera::Main()) {
            const engine::Vector3 p2 = engine::Camera::Main()->WorldToScreenPoint(button->transform->Position());
            j["catchAt"] = {p2.x, p2.y};
        }
    }
    return j.dump();
}

}  // namespace app
