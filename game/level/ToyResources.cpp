/*
 * Finds the data behind the level being played: its table row, and the templates of the toys that
 * row names. Both lookups return null after logging, with the caller's text in front, so callers
 * need only stop.
 */
#include "game/level/ToyResources.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/level/TextFileRead.h"

const LevelInfo* ToyResources::CurrentLevelRow(const engine::Component* who, const std::string& what) {
    TextFileRead* table = TextFileRead::Instance.Get();
    if (!table) {
        engine::Log::Error(what + ": there is no level table", who);
        return nullptr;
    }
    const int level = GameC::PlayingLevel();
    // With 20 rows, levels 0 to 19 pass.
    if (level < 0 || level >= static_cast<int>(table->levelsInfo.size())) {
        engine::Log::Error(what + ": stored level " + std::to_string(level) + " is not in the level table (" +
                               std::to_string(table->levelsInfo.size()) + " levels)",
                           who);
        return nullptr;
    }
    // Points into the table's own vector, so it goes stale when ReadDataWithFor or ClearArray
    // runs. A caller that waits between uses must copy what it needs.
    return &table->levelsInfo[static_cast<size_t>(level)];
}

engine::TemplateRef ToyResources::LoadToy(const std::string& toyName, const engine::Component* who,
                                          const std::string& what) {
    std::vector<engine::ContentError> errors;
    auto& content = engine::Engine::Current().System<engine::ContentSystem>();
    engine::TemplateRef toy = content.LoadTemplate(std::string(toysFolder) + toyName, &errors);
    if (!toy) {
        // Only the first loading error is reported; an empty list still gives a reason.
        std::string why = errors.empty() ? std::string("not found") : errors.front().Message();
        engine::Log::Error(what + ": no toy template '" + std::string(toysFolder) + toyName + "': " + why, who);
    }
    return toy;
}
