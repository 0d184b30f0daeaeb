#pragma once
// The asset folder: resources by path (never leaving the folder), cached
// templates and text assets, and the build's scene list.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"

namespace engine {

struct TypeInfo;

// Paths (from the file's root) of the objects of a checked file, with the
// component types on each; references are checked against it.
using Manifest = std::map<std::string, std::vector<const TypeInfo*>>;

class ContentSystem : public EngineSystem {
public:
    ContentSystem();

    const std::string& AssetsDir() const { return assetsDir; }
    std::string ResourcesDir() const { return assetsDir + "/Resources"; }
    // The full path of resourcePath + one of the extensions, inside the
    // resources folder; empty with `problem` set otherwise.
    std::string ResolveResource(const std::string& resourcePath, const std::vector<std::string>& extensions,
                                std::string& problem) const;
    // A path relative to the asset folder, kept inside it.
    std::string ResolveAsset(const std::string& relative, std::string& problem) const;

    // Loads and checks a template (cached). Null when missing or broken; the
    // errors are logged once, or returned through `errors` when given.
    TemplateRef LoadTemplate(const std::string& resourcePath, std::vector<ContentError>* errors = nullptr);
    const Manifest* TemplateManifest(const std::string& resourcePath);
    TextAssetRef LoadText(const std::string& resourcePath, std::string* problem = nullptr);

    // Build list: assets/build.json {"scenes": ["scenes/Main.scene.json", ...]}
    const std::vector<std::string>& BuildScenes();
    // What is wrong with build.json itself, if anything.
    std::optional<ContentError> BuildListError();

    // Cycle guard for templates that contain templates.
    std::set<std::string> templatesBeingChecked;

    // Scene files the last check read and passed, by file: start-up checks
    // every scene and then loads one, which takes its document from here
    // instead of reading and checking it again. A load empties it.
    std::map<std::string, std::shared_ptr<const nlohmann::json>> checkedScenes;

private:
    struct TemplateEntry {
        TemplateRef tmpl;
        Manifest manifest;
        std::vector<ContentError> errors;
    };
    std::string assetsDir;
    std::map<std::string, TemplateEntry> templates;
    std::map<std::string, TextAssetRef> texts;
    bool buildLoaded = false;
    std::vector<std::string> buildScenes;
    std::optional<ContentError> buildProblem;
};

}  // namespace engine
