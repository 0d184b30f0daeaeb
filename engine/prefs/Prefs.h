#pragma once
// The persistent key-value store: one JSON object in DATA/prefs.json.
// Writes replace the file atomically, so a kill at any moment leaves the old
// store or the new one, whole. Reading goes key by key: a value that is not
// text nor a 32-bit whole number is dropped with an error naming its key (the
// file is first copied aside, numbered like the ".corrupt" files), the other
// keys are kept. A file that is not a JSON object at all, one nested too
// deep or one too large to be a store is moved aside (".corrupt") and the
// game starts from an empty store. A file that exists but cannot be read, or
// anything but a regular file under its name (a folder, a pipe, a device), is
// left alone and nothing is saved this run. The temporary file of a save is
// made anew, never written through a link.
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
    // Why the game's progress is not being saved (saving turned off, or the
    // last write failed); empty while saving works.
    const std::string& SaveProblem() const { return saveProblem; }
    // No write is tried for the rest of the run (a store that could not be
    // read, a data folder that cannot be written).
    void TurnSavingOff(const std::string& why);
    bool SavingOff() const { return readOnly; }
    // Frames end with a save when anything changed, so a crash loses at most
    // one frame's changes.
    void EndFrame() override;

private:
    void Load();
    // A free "<file>.corrupt" name: the first, else "<file>.N.corrupt".
    std::string AsideName() const;
    void SaveFailed(const std::string& why);
    using Value = std::variant<std::string, int>;
    std::string dir;
    std::string file;
    std::map<std::string, Value> values;
    bool dirty = false;
    bool readOnly = false;  // nothing may be written this run
    std::string saveProblem;
    int retryIn = 0;        // frames before a failed write is tried again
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
