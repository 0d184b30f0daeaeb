/*
 * Answers which pit a level plays in and which toys it holds from two sources, the level table's
 * rows and the level provider's templates. The short overloads fetch both afresh through Table()
 * and Pits() and pass them to the overloads that hold the rules. Without a provider there is no
 * pit; without a table, the level number alone picks one.
 */
#include "game/level/LevelPits.h"

#include <algorithm>

#include "engine/content/ObjectTemplate.h"
#include "game/core/LevelsController.h"
#include "game/core/PrefabLevelsProvider.h"
#include "game/level/TextFileRead.h"

namespace LevelPits {

namespace {
const std::vector<LevelInfo>& Table() {
    // A lasting empty table, so that a reference can be returned when there is no reader.
    static const std::vector<LevelInfo> none;
    const TextFileRead* reader = TextFileRead::Instance.Get();
    return reader ? reader->levelsInfo : none;
}

// "Levels/CandyPit" is "CandyPit".
std::string LastPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::vector<std::string> Pits() {
    std::vector<std::string> pits;
    const LevelsController* loader = LevelsController::Instance.Get();
    const auto* provider = loader ? dynamic_cast<const PrefabLevelsProvider*>(loader->Provider()) : nullptr;
    if (!provider) return pits;
    // An empty template still takes a place, with an empty name, so that indexes match the
    // provider's list.
    for (const engine::TemplateRef& t : provider->levels) pits.push_back(t ? LastPart(t->resourcePath) : std::string());
    return pits;
}

int PitIndex(const std::vector<LevelInfo>& table, const std::vector<std::string>& pits, int level) {
    const int count = static_cast<int>(pits.size());
    if (count == 0) return -1;
    // An empty pit cell is ruled out here, as it could match such a nameless template. A name not
    // in the list falls through to the modulo rule.
    if (level >= 0 && level < static_cast<int>(table.size()) && !table[static_cast<size_t>(level)].pit.empty()) {
        const auto it = std::find(pits.begin(), pits.end(), table[static_cast<size_t>(level)].pit);
        if (it != pits.end()) return static_cast<int>(it - pits.begin());
    }
    // In C++ the remainder keeps the sign, hence the second step: with 6 pits, level 7 gives 1,
    // and level -1 gives -1 + 6 = 5.
    return ((level % count) + count) % count;
}

int PitIndex(int level) { return PitIndex(Table(), Pits(), level); }

std::string PitName(int level) {
    const std::vector<std::string> pits = Pits();
    const int index = PitIndex(Table(), pits, level);
    return index < 0 ? std::string() : pits[static_cast<size_t>(index)];
}

std::vector<std::string> ToyKinds(const std::vector<LevelInfo>& table, int level) {
    std::vector<std::string> kinds;
    if (level < 0 || level >= static_cast<int>(table.size())) return kinds;
    // Reads item[0] unchecked, so each toy entry must hold at least its name.
    for (const auto& item : table[static_cast<size_t>(level)].items)
        if (std::find(kinds.begin(), kinds.end(), item[0]) == kinds.end()) kinds.push_back(item[0]);
    return kinds;
}

std::vector<std::string> ToyKinds(int level) { return ToyKinds(Table(), level); }

int FirstLevelOf(const std::vector<LevelInfo>& table, const std::string& kind) {
    for (size_t i = 0; i < table.size(); ++i)
        for (const auto& item : table[i].items)
            if (item[0] == kind) return static_cast<int>(i);
    return -1;
}

int FirstLevelOf(const std::string& kind) { return FirstLevelOf(Table(), kind); }

std::string Title(const std::string& pit) {
    const std::string suffix = "Pit";
    // The name must be longer than the suffix, so a pit called just "Pit" keeps its name instead
    // of getting an empty title.
    if (pit.size() > suffix.size() && pit.compare(pit.size() - suffix.size(), suffix.size(), suffix) == 0)
        return pit.substr(0, pit.size() - suffix.size());
    return pit;
}

}  // namespace LevelPits
