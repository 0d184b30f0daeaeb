#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <unordered_set>

#include "engine/content/Codec.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "game/level/LevelTableCheck.h"
#include "game/claw/ClawLimitsCheck.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Found {
    const json* component = nullptr;
    std::string path;  // object path in the scene file
};

// The first component of the type among a scene's own objects (not inside
// template instances: the game's readers live in the scene itself).
void FindComponent(const json& objects, const std::string& type, const std::string& parent, Found& out) {
    if (!objects.is_array()) return;
    for (const json& o : objects) {
        if (out.component || !o.is_object() || !o.contains("name") || !o["name"].is_string()) continue;
        const std::string path = parent.empty() ? o["name"].get<std::string>() : parent + "/" + o["name"].get<std::string>();
        if (o.contains("components") && o["components"].is_array())
            for (const json& c : o["components"])
                if (c.is_object() && c.value("type", json()) == type) {
                    out = {&c, path};
                    return;
                }
        if (o.contains("children")) FindComponent(o["children"], type, path, out);
    }
}

int IntField(const json& component, const char* field) {
    const auto it = component.find(field);
    return it != component.end() && it->is_number() ? engine::detail::IntOf(*it) : 0;
}

// A scene with a level table reader and the game controller it takes the
// level count from: the table must give every level, playable.
void CheckLevelTable(engine::ContentSystem& content, const std::string& sceneFile, const json& doc,
                     std::vector<engine::ContentError>& errors) {
    std::string problem;
    const auto objects = doc.find("objects");
    if (objects == doc.end()) return;
    Found reader, game;
    FindComponent(*objects, "TextFileRead", "", reader);
    FindComponent(*objects, "GameC", "", game);
    if (!reader.component || !game.component) return;
    const int levels = IntField(*game.component, "levelsAmount");
    const auto files = reader.component->find("csvFiles");
    std::string table;
    if (files != reader.component->end() && files->is_array() && !files->empty() && files->back().is_string())
        table = files->back().get<std::string>();
    if (table.empty()) {
        errors.push_back({sceneFile, reader.path, "TextFileRead.csvFiles", "no level table is set"});
        return;
    }
    engine::TextAssetRef text = content.LoadText(table, &problem);
    if (!text) return;  // the scene's own check reports it
    // Named by the file as it lies under the asset folder.
    std::string shown = "Resources/" + table;
    const std::string tableFile = content.ResolveResource(table, {".txt", ".csv", ".json", ".bytes", ""}, problem);
    if (!tableFile.empty()) shown = fs::path(tableFile).lexically_relative(content.AssetsDir()).generic_string();
    // A table names the same few toys on most of its lines: each is looked
    // for in the folder once (on the web every look is a call to the host).
    std::map<std::string, bool> toysSeen;
    auto toyExists = [&](const std::string& res) {
        const auto seen = toysSeen.find(res);
        if (seen != toysSeen.end()) return seen->second;
        std::string why;
        const bool found = !content.ResolveResource(res, {".json"}, why).empty();
        toysSeen.emplace(res, found);
        return found;
    };
    if (levels < 1) {
        errors.push_back({sceneFile, game.path, "GameC.levelsAmount",
                          "the game counts " + std::to_string(levels) + " levels, so the level table " + shown + " holds none"});
        return;
    }
    // The pits a table's pit column may name: the level templates' own names.
    Found provider;
    FindComponent(*objects, "PrefabLevelsProvider", "", provider);
    std::vector<std::string> pits;
    if (provider.component)
        if (const auto list = provider.component->find("levels"); list != provider.component->end() && list->is_array())
            for (const json& t : *list)
                if (t.is_string()) pits.push_back(fs::path(t.get<std::string>()).filename().string());
    std::function<bool(const std::string&)> pitExists;
    if (provider.component)
        pitExists = [&](const std::string& pit) { return std::find(pits.begin(), pits.end(), pit) != pits.end(); };
    for (const std::string& p : LevelTableCheck::Check(text->text, IntField(*reader.component, "startFormRow"), levels,
                                                       toyExists, pitExists))
        errors.push_back({shown, "", "", p});
}

}  // namespace

std::vector<engine::ContentError> CheckAllContent() {
    engine::ContentSystem& content = engine::Engine::Current().System<engine::ContentSystem>();
    std::vector<engine::ContentError> errors;
    if (const auto problem = content.BuildListError()) {
        errors.push_back(*problem);
        return errors;
    }
    if (content.BuildScenes().empty()) errors.push_back({"build.json", "", "scenes", "the build list holds no scene"});
    for (int i = 0; i < static_cast<int>(content.BuildScenes().size()); ++i)
        for (auto& e : engine::SceneManager::CheckScene(i)) errors.push_back(e);

    const fs::path root = content.ResourcesDir();
    std::error_code ec;
    std::vector<std::string> templates;
    if (fs::is_directory(root, ec))
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // Lexically: a link is named as it stands in the folder, not by where it points.
            std::string rel = it->path().lexically_relative(root).generic_string();
            templates.push_back(rel.substr(0, rel.size() - 5));
        }
    std::sort(templates.begin(), templates.end());
    for (auto& res : templates) {
        std::vector<engine::ContentError> inner;
        engine::TemplateRef tmpl = content.LoadTemplate(res, &inner);
        for (auto& e : inner) errors.push_back(e);
        if (tmpl)
            for (auto& e : CheckClawLimits(tmpl->root, tmpl->file)) errors.push_back(e);
    }
    // On the documents the scene checks kept (the same ones the load will build).
    if (errors.empty())
        for (int i = 0; i < static_cast<int>(content.BuildScenes().size()); ++i)
            if (auto doc = engine::SceneManager::CheckedScene(i))
                CheckLevelTable(content, content.BuildScenes()[static_cast<size_t>(i)], *doc, errors);
    // The same broken template can surface through several files: each
    // message is kept once, in the order first found.
    std::vector<engine::ContentError> unique;
    std::unordered_set<std::string> seen;
    seen.reserve(errors.size());
    for (auto& e : errors)
        if (seen.insert(e.Message()).second) unique.push_back(std::move(e));
    return unique;
}

bool ChecksContentAtStart(bool checkedAtBuild, const std::string& assetsOption) {
    return !checkedAtBuild || !assetsOption.empty();
}

void PrintContentErrors(const std::vector<engine::ContentError>& errors, const std::string& assetsDir, std::ostream& out) {
    constexpr size_t screenful = 20;
    const size_t shown = std::min(errors.size(), screenful);
    for (size_t i = 0; i < shown; ++i) {
        // Files are named inside the asset folder; the terminal names them as given.
        engine::ContentError e = errors[i];
        if (!e.file.empty() && !fs::path(e.file).is_absolute()) e.file = (fs::path(assetsDir) / e.file).generic_string();
        out << "clawcrane: content error: " << e.Message() << "\n";
    }
    if (errors.size() > shown) out << "clawcrane: and " << errors.size() - shown << " more content errors\n";
}

}  // namespace app
