#pragma once
// Builds small scenes from JSON text for the animation tests.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace animation_test {

inline std::vector<engine::ContentError> Check(const std::string& text) {
    return engine::ContentLoader::CheckDocument(nlohmann::json::parse(text), "test.scene.json", false);
}

// The first root object of a checked scene document.
inline engine::GameObject* Build(const std::string& text) {
    auto doc = nlohmann::json::parse(text);
    auto roots = engine::ContentLoader::BuildScene(doc, "test.scene.json", engine::Engine::Current().ActiveScene());
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace animation_test
