#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
// In the browser the data folder is an in-memory copy of the page's
// persistent storage: every change of the store's file is handed on to it.
// The page's side copies the changed files in one storage transaction, so a
// closed tab leaves the old store or the new one there, as the rename here does.
void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.clawPersist) Module.clawPersist(); });
#endif
}
}  // namespace

namespace fs = std::filesystem;

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/clawcrane";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/clawcrane";
    return ".clawcrane";
}

PrefsStore::PrefsStore() : PrefsStore(Engine::Current().Settings().dataDir.empty() ? DefaultDataDir()
                                                                                   : Engine::Current().Settings().dataDir) {}

PrefsStore::PrefsStore(std::string dataDir) : dir(std::move(dataDir)) {
    file = (fs::path(dir) / "prefs.json").string();
    Load();
}

void PrefsStore::Load() {
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string problem;
    try {
        nlohmann::json doc = nlohmann::json::parse(ss.str());
        if (!doc.is_object()) {
            problem = "it is not a JSON object";
        } else {
            for (auto& [k, v] : doc.items()) {
                if (v.is_string()) values[k] = v.get<std::string>();
                else if (v.is_number_integer()) values[k] = v.get<int>();
                else { problem = "the value of '" + k + "' is neither text nor a whole number"; break; }
            }
        }
    } catch (const std::exception& e) {
        problem = std::string("it is not valid JSON (") + e.what() + ")";
    }
    if (problem.empty()) return;
    values.clear();
    // Keep the damaged file for a person to look at; never write over it,
    // nor over one set aside earlier.
    std::string aside = file + ".corrupt";
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = file + "." + std::to_string(n) + ".corrupt";
    fs::rename(file, aside, ec);
    if (ec) {
        // It stays where it is, so saving now would write over it in place.
        readOnly = true;
        Log::Error("The store " + file + " could not be read: " + problem + "; it could not be moved aside (" +
                   ec.message() + "), so the game starts with an empty store and saves nothing this run");
        return;
    }
    Log::Error("The store " + file + " could not be read: " + problem + "; it was moved to " + aside +
               " and the game starts with an empty store");
    PersistDataFolder();
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    dirty = true;
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    dirty = true;
}

bool PrefsStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

void PrefsStore::DeleteKey(const std::string& key) {
    if (values.erase(key)) dirty = true;
}

void PrefsStore::DeleteAll() {
    values.clear();
    dirty = true;
}

bool PrefsStore::Save() {
    if (readOnly) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values) {
        if (auto* s = std::get_if<std::string>(&v)) doc[k] = *s;
        else doc[k] = std::get<int>(v);
    }
    const std::string text = doc.dump(1);
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string tmp = file + ".tmp";
    // Write, flush to disk, then rename over the old file: a crash at any
    // point leaves either the old store or the new one, whole.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::Error("The store could not be written: cannot create " + tmp);
        return false;
    }
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n <= 0) {
            ::close(fd);
            Log::Error("The store could not be written: writing " + tmp + " failed");
            return false;
        }
        off += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (failBeforeRename) return false;
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        Log::Error("The store could not be written: cannot replace " + file);
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    dirty = false;
    PersistDataFolder();
    return true;
}

PrefsStore::~PrefsStore() {
    if (dirty && !readOnly) Save();
}

void PrefsStore::EndFrame() {
    if (dirty && !readOnly) Save();
}

PrefsStore& Prefs::Store() { return Engine::Current().System<PrefsStore>(); }
std::string Prefs::GetString(const std::string& k, const std::string& f) { return Store().GetString(k, f); }
void Prefs::SetString(const std::string& k, const std::string& v) { Store().SetString(k, v); }
int Prefs::GetInt(const std::string& k, int f) { return Store().GetInt(k, f); }
void Prefs::SetInt(const std::string& k, int v) { Store().SetInt(k, v); }
bool Prefs::HasKey(const std::string& k) { return Store().HasKey(k); }
void Prefs::DeleteKey(const std::string& k) { Store().DeleteKey(k); }
bool Prefs::Save() { return Store().Save(); }

}  // namespace engine
