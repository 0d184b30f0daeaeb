/*
 * Groups the toy kinds of the level table into one set per pit and checks them against the caught
 * kinds in the save data. SetsOf, Complete and FillOf work on their arguments alone. Sets() feeds
 * them the game's table and keeps the result in tableSets. A catch runs through Add, which stores
 * the kind and then has PayCompletedSets compare the stored album with Sets().
 */
#include "game/level/Album.h"

#include <algorithm>

#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/core/Wallet.h"
#include "game/level/LevelPits.h"
#include "game/level/TextFileRead.h"

namespace {
// Replaced as a whole by UseTable. Sets() hands out a reference to it, so a list held from one
// call changes with the next.
std::vector<AlbumSet> tableSets;

bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

std::vector<AlbumSet> Album::SetsOf(const std::vector<LevelInfo>& table, const std::vector<std::string>& pits) {
    std::vector<AlbumSet> sets;
    for (const std::string& pit : pits) sets.push_back({pit, {}});
    // Each kind belongs to the pit whose level brings it into play first.
    std::vector<std::string> placed;
    // Going in level order decides who gets a shared kind: if level 0 in CandyPit holds Bear and
    // level 1 in OceanPit holds Bear and Fish, CandyPit gets Bear and OceanPit only Fish.
    for (size_t level = 0; level < table.size(); ++level) {
        const int pit = LevelPits::PitIndex(table, pits, static_cast<int>(level));
        // PitIndex gives -1 only when there are no pits, and then sets has no entry to index.
        if (pit < 0) continue;
        AlbumSet& set = sets[static_cast<size_t>(pit)];
        for (const std::string& kind : LevelPits::ToyKinds(table, static_cast<int>(level)))
            if (!kind.empty() && !Has(placed, kind)) {
                placed.push_back(kind);
                set.kinds.push_back(kind);
            }
    }
    // A pit no level plays in has nothing to collect.
    sets.erase(std::remove_if(sets.begin(), sets.end(), [](const AlbumSet& s) { return s.kinds.empty(); }), sets.end());
    return sets;
}

bool Album::Complete(const AlbumSet& set, const std::vector<std::string>& caught) {
    // Without this, the loop below would find nothing missing in an empty set and call it
    // complete.
    if (set.kinds.empty()) return false;
    for (const std::string& kind : set.kinds)
        if (!Has(caught, kind)) return false;
    return true;
}

AlbumFill Album::FillOf(const std::vector<AlbumSet>& sets, const std::vector<std::string>& caught) {
    AlbumFill fill;
    fill.setsTotal = static_cast<int>(sets.size());
    for (const AlbumSet& set : sets) {
        fill.toysTotal += static_cast<int>(set.kinds.size());
        // Counted from the sets, not from the caught list, so a stored kind that belongs to no set
        // cannot push toys above toysTotal.
        for (const std::string& kind : set.kinds)
            if (Has(caught, kind)) ++fill.toys;
        if (Complete(set, caught)) ++fill.sets;
    }
    return fill;
}

std::string Album::KindOf(const std::string& objectName) {
    static const std::string suffix = "(Clone)";
    std::string kind = objectName;
    // Strips repeated suffixes too: "Bear (Clone)(Clone)" becomes "Bear ", and the loop after it
    // drops the space.
    while (kind.size() >= suffix.size() && kind.compare(kind.size() - suffix.size(), suffix.size(), suffix) == 0)
        kind.erase(kind.size() - suffix.size());
    while (!kind.empty() && kind.back() == ' ') kind.pop_back();
    return kind;
}

void Album::UseTable(const std::vector<LevelInfo>& table, const std::vector<std::string>& pits) {
    tableSets = SetsOf(table, pits);
}

// Read afresh while the game's table is there; the last sets read serve
// where it is not.
const std::vector<AlbumSet>& Album::Sets() {
    if (const TextFileRead* table = TextFileRead::Instance.Get()) UseTable(table->levelsInfo, LevelPits::Pits());
    return tableSets;
}

void Album::Add(const std::string& kind) {
    if (kind.empty() || !SaveLoadSystem::Instance) return;
    auto& album = SLS::Data().Game.Album;
    if (Has(album.Value(), kind)) return;
    // Must come before PayCompletedSets, which reads the stored album to see which sets this kind
    // completes.
    album.InPlace().push_back(kind);
    PayCompletedSets();
    SLS::Save();
}

std::vector<std::string> Album::PayCompletedSets() {
    std::vector<std::string> paidNow;
    if (!SaveLoadSystem::Instance) return paidNow;
    GameData& game = SLS::Data().Game;
    for (const AlbumSet& set : Sets()) {
        if (!Complete(set, game.Album.Value()) || Has(game.AlbumSetsPaid.Value(), set.pit)) continue;
        // The paid mark and the diamonds are both set before the save below, and a pit already
        // marked is skipped on later calls.
        game.AlbumSetsPaid.InPlace().push_back(set.pit);
        Wallet::AddDiamonds(SetDiamonds);
        paidNow.push_back(set.pit);
    }
    if (!paidNow.empty()) SLS::Save();
    return paidNow;
}

AlbumFill Album::Fill() { return FillOf(Sets(), SLS::Data().Game.Album.Value()); }

bool Album::Caught(const std::string& kind) { return Has(SLS::Data().Game.Album.Value(), kind); }

std::string Album::SummaryLine(const AlbumFill& fill) {
    return "album: " + std::to_string(fill.toys) + " of " + std::to_string(fill.toysTotal) + " toys, " +
           std::to_string(fill.sets) + " of " + std::to_string(fill.setsTotal) + " sets complete";
}
