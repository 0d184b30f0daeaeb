#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "game/claw/ClawLimitsCheck.h"

namespace app {

namespace fs = std::filesystem;

std::vector<engine::ContentError> CheckAllContent() {
    engine::ContentSystem& content = engine::Engine::Current().System<engine::ContentSystem>();
    std::vector<engine::ContentError> errors;
    const std::string problem = content.BuildListProblem();
    if (!problem.empty()) {
        errors.push_back({"build.json", "", "", problem});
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
            std::string rel = fs::relative(it->path(), root, ec).string();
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
    // The same broken template can surface through several files.
    std::vector<engine::ContentError> unique;
    for (auto& e : errors) {
        bool seen = std::any_of(unique.begin(), unique.end(), [&](auto& u) { return u.Message() == e.Message(); });
        if (!seen) unique.push_back(e);
    }
    return unique;
}

}  // namespace app
