// The content loader on any text, as a scene file or a template over the
// shipped assets: read, checked whole, and when the check passes, built and
// run for a frame. Nothing may crash, and nothing the check passed may fail
// to build.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "JsonMutator.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
// Words handed to the mutator, which uses them both as member names and as string values, so
// changed documents keep landing on keys and values from this list instead of random text.
const std::vector<std::string> kNames = {
    "objects", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
    "template", "overrides", "type", "enabled", "Rigidbody", "mass", "SphereCollider", "radius", "BoxCollider",
    "size", "MeshRenderer", "shape", "material", "baseColor", "TextFileRead", "csvFiles", "startFormRow", "GameC",
    "levelsAmount", "SaveLoadSystem", "saveDelay", "Text", "text", "fontSize", "Image", "sprite", "color",
    "RectTransform", "anchorMin", "anchorMax", "sizeDelta", "Canvas", "#Rigidbody", "Body#MeshRenderer",
    "All Toys/Duck", "Levels/LevelTable", "SceneHeartbeat", "message"};

// One engine serves every input: the function static builds it on the first call and later calls
// return the same object. Printing is switched off before the engine is constructed, so its own
// start-up is quiet too.
engine::Engine& TheEngine() {
    static std::unique_ptr<engine::Engine> eng = [] {
        engine::Log::SetPrintEnabled(false);
        engine::EngineSettings s;
        s.headless = true;
        s.assetsDir = CLAW_SOURCE_DIR "/assets";
        // The process id in the folder name keeps fuzzers running side by side out of each other's
        // data.
        s.dataDir = ((fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                     ("clawcrane-fuzz-content-" + std::to_string(::getpid())))
                        .string();
        return std::make_unique<engine::Engine>(s);
    }();
    return *eng;
}
}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::Mutate(data, size, maxSize, seed, kNames);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Engine& eng = TheEngine();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::vector<engine::ContentError> errors;
    nlohmann::json doc;
    // A refusal is a normal outcome, but it has to come with at least one error.
    if (!engine::ContentLoader::ParseJsonContent(text, "fuzz.json", doc, errors)) {
        if (errors.empty()) std::abort();
        return 0;
    }
    // Exactly one entry under "objects" selects the template path; two entries, or none, go to
    // BuildScene. The tests run in this order because the non-const doc["objects"] would add a
    // missing member, and throws on an array.
    const bool isTemplate = doc.is_object() && doc.contains("objects") && doc["objects"].is_array() && doc["objects"].size() == 1;
    errors = engine::ContentLoader::CheckDocument(doc, "fuzz.json", isTemplate);
    if (!errors.empty()) return 0;
    // The scene is made active before the build, since the template branch hands Instantiate no
    // scene.
    engine::Scene* scene = eng.CreateScene("Fuzz");
    eng.SetActiveScene(scene);
    if (isTemplate) {
        engine::ObjectTemplate t;
        t.resourcePath = "Fuzz";
        t.file = "fuzz.json";
        t.root = doc["objects"][0];
        engine::ContentLoader::Instantiate(t, nullptr, nullptr, nullptr);
    } else {
        engine::ContentLoader::BuildScene(doc, "fuzz.json", scene);
    }
    eng.Frame();
    // Everything made goes, the objects kept across scene loads too.
    for (int i = eng.SceneCount() - 1; i >= 0; --i) eng.UnloadScene(eng.GetSceneAt(i));
    // The engine lives on to the next input, so a frame with the scenes gone makes trouble left by
    // the unloading show up under the input that caused it.
    eng.Frame();
    return 0;
}
