#pragma once
// Owns the persisted document: reads it when created, writes it to the store
// under "Data" when asked, merging the requests of one cooldown into a
// single write, and survives scene loads.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/SaveLoadData.h"

class SaveLoadSystem : public engine::Component {
public:
    static constexpr const char* DataKey = "Data";
    // Where an unreadable stored text is kept for a person to look at: the
    // first under "Data.corrupt", later ones under "Data.2.corrupt", ...
    static constexpr const char* CorruptKey = "Data.corrupt";
    // The key that keeps `text`: the one already holding it, else a free one.
    static std::string CorruptKeyFor(const std::string& text);

    static engine::Ref<SaveLoadSystem> Instance;

    float saveDelay = 1.0f;
    float delay = 0.0f;
    bool needSave = false;

    // The live document; set once at creation and never replaced.
    SaveLoadData* Data() const { return data.get(); }

    void Save();
    void SaveData();

    void Awake() override;
    // Quitting or going to the background writes a pending save at once,
    // so nothing asked for during a cooldown is lost with the process.
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

private:
    void Load();
    void FlushPending();
    static engine::Routine Cooldown(SaveLoadSystem* self);

    std::unique_ptr<SaveLoadData> data;
    engine::RoutineHandle cooldown;
};
