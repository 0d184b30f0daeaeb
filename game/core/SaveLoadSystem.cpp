/*
 * Keeps the live save document and limits how often it is written. Awake loads it from the prefs;
 * from then on a changed StoredValue reaches Save through RequestStoredValueSave. With no cooldown
 * running, Save writes at once and starts one; during a cooldown it only sets needSave, and the
 * Cooldown routine writes when the time is up. Quitting or pausing writes a waiting request early.
 */
#include "game/core/SaveLoadSystem.h"

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SaveDocumentJson.h"

engine::Ref<SaveLoadSystem> SaveLoadSystem::Instance;

// StoredValue::SetValue calls this before it tells its listeners, so an immediate write holds the
// new value but not what listeners change in response; their changes make requests of their own.
void RequestStoredValueSave() {
    if (SaveLoadSystem* s = SaveLoadSystem::Instance.Get()) s->Save();
}

void SaveLoadSystem::Awake() {
    if (!Instance) Instance = this;
    Load();
    engine::Object::DontDestroyOnLoad(gameObject);
}

void SaveLoadSystem::Load() {
    const std::string text = engine::Prefs::GetString(DataKey, "");
    auto fresh = std::make_unique<SaveLoadData>();
    if (text.empty() && engine::Prefs::HasKey(DataKey)) {
        // A whole number where the document belongs: not ours to read, but kept, never just written over.
        const std::string number = std::to_string(engine::Prefs::GetInt(DataKey));
        const std::string keptAs = CorruptKeyFor(number);
        engine::Prefs::SetString(keptAs, number);
        engine::Log::Error("The stored save document (key \"" + std::string(DataKey) + "\" in " +
                               engine::Prefs::Store().FilePath() + ") is the number " + number +
                               ", not a document; the game starts from a fresh document. The number is kept under \"" +
                               keptAs + "\".",
                           this);
    }
    // On a first start the key does not exist: both branches are skipped and the fresh document is
    // used without an error.
    if (!text.empty()) {
        std::vector<std::string> problems;
        auto result = SaveDocumentJson::Read(text, *fresh, problems);
        if (result == SaveDocumentJson::ReadResult::Unreadable) fresh = std::make_unique<SaveLoadData>();
        // A partly read text is kept as well, since the next write under DataKey would replace the
        // members that could not be read.
        if (result != SaveDocumentJson::ReadResult::Read) {
            // Keep what was there; only "Data" is ever written over.
            const std::string keptAs = CorruptKeyFor(text);
            engine::Prefs::SetString(keptAs, text);
            std::string what;
            for (auto& p : problems) what += (what.empty() ? "" : "; ") + p;
            engine::Log::Error("The stored save document (key \"" + std::string(DataKey) + "\" in " +
                                   engine::Prefs::Store().FilePath() + ") " +
                                   (result == SaveDocumentJson::ReadResult::Unreadable
                                        ? "could not be read, the game starts from a fresh document: "
                                        : "was read in part, the other members keep their fresh values: ") +
                                   what + ". The stored text is kept under \"" + keptAs + "\".",
                               this);
        }
    }
    data = std::move(fresh);
}

std::string SaveLoadSystem::CorruptKeyFor(const std::string& text) {
    std::string key = CorruptKey;
    // Stops at a free key or one already holding this text, so loading the same bad text again
    // adds no further copy.
    for (int n = 2; engine::Prefs::HasKey(key) && engine::Prefs::GetString(key) != text; ++n)
        key = std::string(DataKey) + "." + std::to_string(n) + ".corrupt";
    return key;
}

void SaveLoadSystem::Save() {
    if (delay > 0) {
        needSave = true;
        return;
    }
    SaveData();
}

void SaveLoadSystem::SaveData() {
    if (!data) return;
    engine::Prefs::SetString(DataKey, SaveDocumentJson::Write(*data));
    needSave = false;
    // A write during a running cooldown starts it over at saveDelay.
    delay = saveDelay;
    // Only one routine may run: two would both subtract from `delay` and the cooldown would pass
    // twice as fast.
    if (delay > 0 && !(cooldown && cooldown->IsRunning())) cooldown = StartCoroutine(Cooldown(this));
    if (delay <= 0) delay = 0;
}

// With saveDelay at 1, changes at 0, 0.2 and 0.5 seconds give two writes: one at once, and one at
// about 1 second holding both later changes.
engine::Routine SaveLoadSystem::Cooldown(SaveLoadSystem* self) {
    for (;;) {
        while (self->delay > 0) {
            co_await engine::NextFrame{};
            self->delay -= engine::Time::DeltaTime();
        }
        self->delay = 0;
        if (!self->needSave) break;
        // Written from inside the cooldown: SaveData sets delay again and
        // this loop goes on cooling.
        self->SaveData();
        if (self->delay <= 0) break;
    }
}

void SaveLoadSystem::FlushPending() {
    // Without a waiting request the last write already covers what was asked for.
    if (!needSave || !data) return;
    SaveData();
    engine::Prefs::Save();
}

void SaveLoadSystem::OnApplicationQuit() { FlushPending(); }

void SaveLoadSystem::OnApplicationPause(bool paused) {
    if (paused) FlushPending();
}

CLAW_REGISTER_COMPONENT(SaveLoadSystem) {
    t.Field("saveDelay", &SaveLoadSystem::saveDelay);
    t.Command("SaveData", &SaveLoadSystem::SaveData);
}
