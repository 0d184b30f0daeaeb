/*
 * Turns a build index into a checked scene document, and that document into a live scene of the
 * running engine. Checks and loads share the documents kept in the content system's checkedScenes,
 * keyed by file, so a load that follows a check need not read the file again. The asynchronous
 * calls only queue work and hand back an operation; the work runs in a later frame, through
 * LoadSceneNow or Engine::UnloadScene.
 */
#include "engine/content/SceneManager.h"

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
ContentSystem& Content() { return Engine::Current().System<ContentSystem>(); }

// Cuts at the first dot of the file name, not the last: "scenes/Main.scene.json" gives "Main".
std::string SceneName(const std::string& file) {
    std::string stem = std::filesystem::path(file).filename().string();
    auto dot = stem.find('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

// file is filled in once the index has proved valid. It stays empty when the build list is at
// fault or the index is out of range, and CheckScene relies on that.
bool ReadScene(int buildIndex, nlohmann::json& doc, std::string& file, std::vector<ContentError>& errors) {
    const auto& list = Content().BuildScenes();
    if (const auto problem = Content().BuildListError()) {
        errors.push_back(*problem);
        return false;
    }
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        errors.push_back({"build.json", "", "", "no scene at build index " + std::to_string(buildIndex)});
        return false;
    }
    file = list[static_cast<size_t>(buildIndex)];
    std::string p;
    const std::string full = Content().ResolveAsset(file, p);
    if (full.empty()) {
        // The entry of the build list is at fault, not a file that is not there.
        errors.push_back({"build.json", "", "scenes[" + std::to_string(buildIndex) + "]", p});
        return false;
    }
    if (!ContentLoader::ReadJsonFile(full, file, doc, errors)) return false;
    errors = ContentLoader::CheckDocument(doc, file, false);
    return errors.empty();
}
}  // namespace

int SceneManager::SceneCount() { return Engine::Current().SceneCount(); }
Scene* SceneManager::GetSceneAt(int i) { return Engine::Current().GetSceneAt(i); }
Scene* SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene* s) { return Engine::Current().SetActiveScene(s); }
Scene* SceneManager::GetSceneByBuildIndex(int i) { return Engine::Current().FindSceneByBuildIndex(i); }
int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(Content().BuildScenes().size()); }

std::vector<ContentError> SceneManager::CheckScene(int buildIndex) {
    auto doc = std::make_shared<nlohmann::json>();
    std::string file;
    std::vector<ContentError> errors;
    // A failed check also drops the document an earlier check kept, so the next load cannot build
    // from the outdated one.
    if (ReadScene(buildIndex, *doc, file, errors)) Content().checkedScenes[file] = std::move(doc);
    else if (!file.empty()) Content().checkedScenes.erase(file);
    return errors;
}

std::shared_ptr<const nlohmann::json> SceneManager::CheckedScene(int buildIndex) {
    const auto& list = Content().BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return nullptr;
    auto& kept = Content().checkedScenes;
    const auto it = kept.find(list[static_cast<size_t>(buildIndex)]);
    return it == kept.end() ? nullptr : it->second;
}

std::vector<ContentError> SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    // This reference keeps the document alive through the clear() below.
    std::shared_ptr<const nlohmann::json> doc = CheckedScene(buildIndex);
    std::string file;
    std::vector<ContentError> errors;
    // Kept documents serve the load that follows their check; later loads read the file.
    Content().checkedScenes.clear();
    if (doc) {
        file = Content().BuildScenes()[static_cast<size_t>(buildIndex)];
    } else {
        auto read = std::make_shared<nlohmann::json>();
        // Reading and checking come before any unload, so a load that fails here leaves the
        // current scenes as they were.
        if (!ReadScene(buildIndex, *read, file, errors)) return errors;
        doc = std::move(read);
    }
    Engine& e = Engine::Current();
    if (mode == LoadSceneMode::Single)
        while (e.SceneCount() > 0) e.UnloadScene(e.GetSceneAt(e.SceneCount() - 1));
    // Read after the unloads: in Single mode no scene is left by now and this is null, so only an
    // Additive load has a scene to switch back to.
    Scene* previous = e.ActiveScene();
    Scene* s = e.CreateScene(SceneName(file), buildIndex, file);
    // Objects made while the scene builds belong to it.
    e.SetActiveScene(s);
    ContentLoader::BuildScene(*doc, file, s);
    if (mode == LoadSceneMode::Additive && previous && previous->isLoaded) e.SetActiveScene(previous);
    return errors;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // The operation completes even when the load failed; isDone means finished, not loaded. Errors
    // go to the log because the caller has returned long before.
    Engine::Current().ScheduleNextFrame([op, buildIndex, mode] {
        auto errors = LoadSceneNow(buildIndex, mode);
        for (auto& err : errors) Log::Error(err.Message());
        op->Complete();
    });
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene) {
        Log::Error("Unload asked for a scene that is not loaded");
        op->Complete();
        return op;
    }
    // The handle is captured instead of the pointer, since the scene may be unloaded and freed
    // before the queued work runs. If no scene has the handle by then, the operation just
    // completes.
    const int handle = scene->handle;
    Engine::Current().ScheduleNextFrame([op, handle] {
        Engine& e = Engine::Current();
        for (int i = 0; i < e.SceneCount(); ++i)
            if (e.GetSceneAt(i)->handle == handle) { e.UnloadScene(e.GetSceneAt(i)); break; }
        op->Complete();
    });
    return op;
}

}  // namespace engine
