#pragma once
// Scenes of the build list, loaded by build index. Asynchronous loads and
// unloads complete in the routine phase of a later frame.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int SceneCountInBuildSettings();

    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr UnloadSceneAsync(int buildIndex);
    static AsyncOperationPtr UnloadSceneAsync(Scene* scene);

    // Loads at once (start-up); returns the errors that stopped it.
    static std::vector<ContentError> LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Checks a scene file of the build list without building it; a sound one
    // is kept for the next load.
    static std::vector<ContentError> CheckScene(int buildIndex);
    // The document the last check of that scene passed, until a load; null otherwise.
    static std::shared_ptr<const nlohmann::json> CheckedScene(int buildIndex);
};

}  // namespace engine
