/*
 * Turns resource names into real file paths under the asset folder, and loads templates, text
 * assets and the build's scene list from them. A request first passes a check of its spelling,
 * then a check of links on disk, and only then is a file read. Templates are parsed and checked
 * through ContentLoader and kept whether they passed or failed; texts are kept only on success.
 * The folder lookups used by the link check are remembered in function statics, so all instances
 * share them for the life of the process.
 */
#include "engine/content/ContentSystem.h"

#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// Needs a current Engine with its settings filled in. The folder is copied once, so later changes
// to the settings have no effect here; an empty setting gives "assets", relative to the working
// directory.
ContentSystem::ContentSystem() {
    const std::string& dir = Engine::Current().Settings().assetsDir;
    assetsDir = dir.empty() ? std::string("assets") : dir;
}

namespace {
// Plain relative path with no way out of its folder: no root, no "..".
std::string CheckRelative(const std::string& p) {
    if (p.empty()) return "the path is empty";
    // A std::string can carry a NUL, but system calls stop at it, so the path checked and the path
    // opened would differ.
    if (p.find('\0') != std::string::npos) return "the path holds a NUL character";
    if (p.find('\\') != std::string::npos) return "the path '" + p + "' uses '\\'; write '/'";
    fs::path path(p);
    // On Windows "/x" has no drive and does not count as absolute, hence the separate test of the
    // first character.
    if (path.is_absolute() || p[0] == '/') return "the path '" + p + "' is absolute; resource paths are relative";
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (auto& part : path)
        if (part == "..") return "the path '" + p + "' leaves the asset folder";
    return "";
}

// A name too long for the file system, cut down to what a message can show.
std::string Shortened(const std::string& name) {
    // A name of 300 bytes becomes its first 60 followed by "... (300 bytes)".
    constexpr size_t shown = 60;
    if (name.size() <= shown) return name;
    return name.substr(0, shown) + "... (" + std::to_string(name.size()) + " bytes)";
}

// The folder as it really is, found once per folder: resolving every part of
// its path is the costly part of the check below (on the web every part is a
// call into the host's file system).
const std::string& CanonicalFolder(const fs::path& root) {
    // Map nodes do not move, so the returned reference stays good as more folders are added. A
    // folder replaced by a link while the program runs keeps its old answer.
    static std::map<std::string, std::string> known;
    auto it = known.find(root.string());
    if (it == known.end()) {
        std::error_code ec;
        it = known.emplace(root.string(), fs::weakly_canonical(root, ec).string()).first;
    }
    return it->second;
}

// Whether root/relative (relative checked: no root, no "..") really lies inside root.
// Where none of the parts below root is a link, it does; only a path through
// a link is resolved in full.
bool Within(const fs::path& root, const std::string& relative) {
    const std::string& rs = CanonicalFolder(root);
    // Folders once seen to be no link are not looked at again.
    static std::set<std::string> plainFolders;
    std::error_code ec;
    fs::path at = root;
    bool linked = false;
    const fs::path rel(relative);
    for (auto part = rel.begin(); part != rel.end(); ++part) {
        at /= *part;
        const bool folder = std::next(part) != rel.end();
        // Only folders are skipped this way; the last part is looked at on every call.
        if (folder && plainFolders.count(at.string())) continue;
        if (fs::is_symlink(fs::symlink_status(at, ec))) {
            linked = true;
            break;
        }
        if (ec) break;  // the rest does not exist: nothing below can be a link
        if (folder) plainFolders.insert(at.string());
    }
    if (!linked) return true;
    const std::string cs = fs::weakly_canonical(root / relative, ec).string();
    // The '/' test keeps out siblings that share a prefix: with root "/g/assets", "/g/assets2/x"
    // matches the first 9 characters but has '2' next. The size test comes first so that this
    // index is in range.
    return cs.size() > rs.size() && cs.compare(0, rs.size(), rs) == 0 && cs[rs.size()] == '/';
}
}  // namespace

// Overwrites `problem` on every call, leaving it empty on success; an empty result means failure.
std::string ContentSystem::ResolveAsset(const std::string& relative, std::string& problem) const {
    problem = CheckRelative(relative);
    if (!problem.empty()) return "";
    fs::path full = fs::path(assetsDir) / relative;
    if (!Within(assetsDir, relative)) {
        problem = "the path '" + relative + "' leaves the asset folder";
        return "";
    }
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        problem = ec == std::errc::filename_too_long
                      ? "the path '" + Shortened(relative) + "' is too long for a file name"
                      : "no file '" + relative + "' in the asset folder '" + assetsDir + "'";
        return "";
    }
    return full.string();
}

std::string ContentSystem::ResolveResource(const std::string& res, const std::vector<std::string>& exts,
                                           std::string& problem) const {
    problem = CheckRelative(res);
    if (!problem.empty()) return "";
    const fs::path root = ResourcesDir();
    // The order of the extensions is the priority: the first one that names a regular file
    // decides, and a link leading outside ends the search instead of trying the next.
    for (const std::string& ext : exts) {
        // The extension is appended, not replaced, so "a.b" with ".json" looks for "a.b.json".
        fs::path full = root / (res + ext);
        std::error_code ec;
        if (!fs::is_regular_file(full, ec)) {
            if (ec == std::errc::filename_too_long) {
                problem = "the resource name '" + Shortened(res) + "' is too long for a file name";
                return "";
            }
            continue;
        }
        // A link inside the folder may still point outside it.
        if (!Within(root, res + ext)) {
            problem = "the resource '" + res + "' leaves the asset folder";
            return "";
        }
        return full.string();
    }
    problem = "no resource '" + res + "' under Resources/";
    return "";
}

// Failures are cached like successes, so a broken file is read once and stays broken until the
// process ends or this object goes. Passing errorsOut moves reporting to the caller and silences
// the log.
TemplateRef ContentSystem::LoadTemplate(const std::string& res, std::vector<ContentError>* errorsOut) {
    auto it = templates.find(res);
    if (it == templates.end()) {
        TemplateEntry entry;
        std::string problem;
        const std::string display = "Resources/" + res + ".json";
        const std::string full = ResolveResource(res, {".json"}, problem);
        if (full.empty()) {
            entry.errors.push_back({display, "", "", problem});
        } else if (templatesBeingChecked.count(res)) {
            entry.errors.push_back({display, "", "", "the template contains itself"});
            if (errorsOut) *errorsOut = entry.errors;
            return nullptr;  // not cached: the outer check reports it
        } else {
            nlohmann::json doc;
            if (ContentLoader::ReadJsonFile(full, display, doc, entry.errors)) {
                // The name stays in the set for the length of the check, so a load of the same
                // template made during it takes the branch above instead of recursing without end.
                templatesBeingChecked.insert(res);
                entry.errors = ContentLoader::CheckDocument(doc, display, true, &entry.manifest);
                templatesBeingChecked.erase(res);
                if (entry.errors.empty()) {
                    auto t = std::make_shared<ObjectTemplate>();
                    t->resourcePath = res;
                    t->file = display;
                    // Indexing without a test relies on the check just passed, which requires a
                    // template to hold one root object.
                    t->root = std::move(doc["objects"][0]);  // the document goes: no copy of a whole level
                    entry.tmpl = t;
                }
            }
        }
        if (!entry.errors.empty() && !errorsOut)
            for (auto& e : entry.errors) Log::Error(e.Message());
        it = templates.emplace(res, std::move(entry)).first;
    } else if (!it->second.tmpl && !errorsOut) {
        // Each later request without errorsOut logs again, with the first error only.
        Log::Error("The template '" + res + "' is broken: " + (it->second.errors.empty() ? "" : it->second.errors[0].Message()));
    }
    if (errorsOut) *errorsOut = it->second.errors;
    return it->second.tmpl;
}

// Only looks in the cache and never loads, so LoadTemplate must have succeeded for this name
// before. The pointer refers to the cached entry itself.
const Manifest* ContentSystem::TemplateManifest(const std::string& res) {
    auto it = templates.find(res);
    return it == templates.end() || !it->second.tmpl ? nullptr : &it->second.manifest;
}

TextAssetRef ContentSystem::LoadText(const std::string& res, std::string* problemOut) {
    auto it = texts.find(res);
    if (it != texts.end()) return it->second;
    std::string problem;
    // The empty extension comes last and lets a caller give the full name: "table.csv" is found
    // after "table.csv.txt" and the others have failed.
    const std::string full = ResolveResource(res, {".txt", ".csv", ".json", ".bytes", ""}, problem);
    if (full.empty()) {
        if (problemOut) *problemOut = problem;
        else Log::Error(problem);
        // Nothing is cached here, so a file added later is found by the next call.
        return nullptr;
    }
    std::ifstream in(full, std::ios::binary);
    auto t = std::make_shared<TextAsset>();
    t->name = res;
    t->text = ReadWholeFile(in);
    texts[res] = t;
    return t;
}

const std::vector<std::string>& ContentSystem::BuildScenes() {
    if (buildLoaded) return buildScenes;
    // Set before any work, so a failed read is remembered too: later calls return the empty list
    // and buildProblem keeps the reason.
    buildLoaded = true;
    std::vector<ContentError> errors;
    nlohmann::json doc;
    const std::string full = assetsDir + "/build.json";
    std::error_code ec;
    if (!fs::is_directory(assetsDir, ec)) {
        buildProblem = ContentError{"build.json", "", "", "cannot be read: there is no asset folder '" + assetsDir + "'"};
        return buildScenes;
    }
    if (!ContentLoader::ReadJsonFile(full, "build.json", doc, errors)) {
        buildProblem = errors[0];
        // Matches the reader's message word for word; if that wording changes, the folder is no
        // longer named.
        if (buildProblem->problem == "cannot be opened")
            buildProblem->problem = "cannot be opened in the asset folder '" + assetsDir + "'";
        return buildScenes;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        buildProblem = ContentError{"build.json", "", "scenes", "expected a list of scene files"};
        return buildScenes;
    }
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& s = doc["scenes"][i];
        if (!s.is_string()) {
            buildProblem = ContentError{"build.json", "", "scenes[" + std::to_string(i) + "]", "expected a scene file path"};
            // Drops the entries already taken, so the list is whole or empty: ["a", 5] reports
            // scenes[1] and yields no scenes.
            buildScenes.clear();
            return buildScenes;
        }
        buildScenes.push_back(s.get<std::string>());
    }
    return buildScenes;
}

std::optional<ContentError> ContentSystem::BuildListError() {
    // Makes sure the list has been read, so the answer does not depend on whether BuildScenes was
    // called before.
    BuildScenes();
    return buildProblem;
}

}  // namespace engine
