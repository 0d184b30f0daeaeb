#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"
#include "engine/prefs/DataFile.h"


namespace engine {

namespace {
// Where the data folder is a copy of other storage (the browser's), the copy is kept up.
void PersistDataFolder() { platform::WebPage::DataFolderChanged(); }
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

namespace {

// Parses the store. A number too large for a double fails the whole parse,
// so it is read as null instead (and its key dropped later), one at a time.
bool ParseStore(std::string text, nlohmann::json& doc, std::string& problem, std::vector<std::string>& overflowed) {
    for (int tries = 0; tries < 64; ++tries) {
        JsonTextError e;
        if (ParseJsonText(text, doc, e)) return true;
        if (e.tooDeep) {
            problem = "it is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        const size_t len = e.token.size();
        if (!e.numberOverflow || len == 0 || e.byte < len || text.compare(e.byte - len, len, e.token) != 0) {
            problem = "it is not valid JSON (line " + std::to_string(e.line) + ": " + e.what + ")";
            return false;
        }
        overflowed.push_back(e.token);
        text.replace(e.byte - len, len, "null");
    }
    problem = "it holds too many numbers out of range";
    return false;
}

}  // namespace

std::string PrefsStore::AsideName() const {
    std::error_code ec;
    std::string aside = file + ".corrupt";
    for (int n = 2; fs::exists(aside, ec) && n < 100000; ++n) aside = file + "." + std::to_string(n) + ".corrupt";
    return aside;
}

void PrefsStore::TurnSavingOff(const std::string& why) {
    readOnly = true;
    if (saveProblem.empty()) saveProblem = why;
}

void PrefsStore::Load() {
    using datafile::ReadOutcome;
    std::string text, why;
    const ReadOutcome read = datafile::ReadWholeFile(file, text, why);
    if (read == ReadOutcome::Missing) return;
    if (read == ReadOutcome::Unreadable || read == ReadOutcome::NotAFile) {
        // Not damaged as far as anyone knows: leave it be, and never write over it.
        TurnSavingOff("the store " + file + " cannot be read (" + why + ")");
        Log::Error("The store " + file + " cannot be read (" + why +
                   "); it is left as it is, and nothing is saved this run");
        return;
    }
    std::string problem;
    nlohmann::json doc;
    std::vector<std::string> overflowed;
    if (read == ReadOutcome::TooLarge) problem = why;
    else if (ParseStore(text, doc, problem, overflowed) && !doc.is_object()) problem = "it is not a JSON object";
    if (problem.empty()) {
        std::vector<std::string> dropped;
        for (auto& [k, v] : doc.items()) {
            if (v.is_string()) {
                values[k] = v.get<std::string>();
            } else if (v.is_number_integer() && !v.is_number_unsigned() && v.get<long long>() >= INT_MIN &&
                       v.get<long long>() <= INT_MAX) {
                values[k] = static_cast<int>(v.get<long long>());
            } else if (v.is_number_unsigned() && v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)) {
                values[k] = static_cast<int>(v.get<unsigned long long>());
            } else {
                dropped.push_back("'" + k + "' (" + (v.is_null() && !overflowed.empty() ? std::string("null or a number out of range")
                                                                                         : v.dump().substr(0, 40)) + ")");
            }
        }
        if (dropped.empty()) return;
        std::string names;
        for (auto& d : dropped) names += (names.empty() ? "" : ", ") + d;
        // The next save writes the file without them: keep it whole beside it first.
        const std::string aside = AsideName();
        std::error_code ec;
        fs::copy_file(file, aside, ec);
        if (ec) {
            TurnSavingOff("the store " + file + " holds damaged values and no copy of it could be kept");
            Log::Error("The store " + file + " holds values that are neither text nor a 32-bit whole number: " + names +
                       "; they are ignored, and as no copy could be kept (" + ec.message() + "), nothing is saved this run");
            return;
        }
        Log::Error("The store " + file + " holds values that are neither text nor a 32-bit whole number: " + names +
                   "; they are dropped, the other keys are kept, and the file as it was is kept as " + aside);
        dirty = true;  // written back without them, so the next start does not copy it again
        return;
    }
    // Keep the damaged file for a person to look at; never write over it,
    // nor over one set aside earlier.
    std::error_code ec;
    const std::string aside = AsideName();
    fs::rename(file, aside, ec);
    if (ec) {
        // It stays where it is, so saving now would write over it in place.
        TurnSavingOff("the damaged store " + file + " could not be moved aside");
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

void PrefsStore::SaveFailed(const std::string& why) {
    // Said once per problem: a folder that stays read-only would say it every frame.
    if (saveProblem != why) Log::Error("The store could not be written: " + why);
    saveProblem = why;
    retryIn = 120;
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
    if (ec || !fs::is_directory(dir)) {
        SaveFailed("the data folder " + dir + " cannot be made (" + (ec ? ec.message() : std::string("it is not a folder")) + ")");
        return false;
    }
    const std::string tmp = file + ".tmp";
    // Write, flush to disk, then rename over the old file: a crash at any
    // point leaves either the old store or the new one, whole. The temporary
    // file is made anew each time, never opened through whatever stands under
    // its name (a link to a file elsewhere, a pipe).
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT && errno != EISDIR) {
        SaveFailed("cannot remove " + tmp + " (" + std::strerror(errno) + ")");
        return false;
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        SaveFailed("cannot create " + tmp + " (" + std::strerror(errno) + ")");
        return false;
    }
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            ::unlink(tmp.c_str());
            SaveFailed("writing " + tmp + " failed (" + why + ")");
            return false;
        }
        off += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        SaveFailed("flushing " + tmp + " failed (" + why + ")");
        return false;
    }
    ::close(fd);
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        SaveFailed("cannot replace " + file + " (" + std::strerror(errno) + ")");
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    dirty = false;
    PersistDataFolder();
    saveProblem.clear();
    retryIn = 0;
    return true;
}

PrefsStore::~PrefsStore() {
    if (dirty && !readOnly) Save();
}

void PrefsStore::EndFrame() {
    if (retryIn > 0) --retryIn;
    if (dirty && !readOnly && retryIn == 0) Save();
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
