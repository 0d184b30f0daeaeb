#pragma once
// The persistent key-value store: one JSON object in DATA/prefs.json.
// Writes replace the file atomically; a file that is not a valid store is
// moved aside (".corrupt") and the game starts from an empty store.
#include <map>
#include <string>
#include <variant>

#include "engine/core/Engine.h"

namespace engine {

class PrefsStore : public EngineSystem {
public:
    PrefsStore();
    explicit PrefsStore(std::string dataDir);
    // Whatever changed since the last frame's save is written when the engine
    // shuts down, so no path out of the game loses a change.
    ~PrefsStore() override;

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store now; false (and an error logged) when it could not.
    bool Save();
    bool Dirty() const { return dirty; }

    const std::string& FilePath() const { return file; }
    // Frames end with a save when anything changed, so a crash loses at most
    // one frame's changes.
    void EndFrame() override;

    // Test hook: a save fails after writing the temporary file, as a crash
    // before the rename would.
    bool failBeforeRename = false;

private:
    void Load();
    using Value = std::variant<std::string, int>;
    std::string dir;
    std::string file;
    std::map<std::string, Value> values;
    bool dirty = false;
    bool readOnly = false;  // a damaged file could not be moved aside
};

// Static access to the running engine's store.
class Prefs {
public:
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static bool Save();
    static PrefsStore& Store();
};

// The data folder: the setting, else $XDG_DATA_HOME/clawcrane, else
// ~/.local/share/clawcrane.
std::string DefaultDataDir();

}  // namespace engine
