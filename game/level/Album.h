#pragma once
// The collection album: every toy kind that comes out of a chute (the crane
// game's or the claw machine's) is kept, in the order first caught. The album
// has one set per pit, holding the kinds that pit brings into play (those
// whose first level plays there); a set whose kinds have all been caught
// pays its diamonds once, and the sets paid are stored by their pit's name,
// so no restart pays one twice.
#include <string>
#include <vector>

#include "game/level/LevelInfo.h"

struct AlbumSet {
    std::string pit;                 // the pit's name, e.g. "CandyPit"
    std::vector<std::string> kinds;  // in the order they first play in its levels
};

struct AlbumFill {
    int toys = 0, toysTotal = 0;  // kinds caught, of all the album's kinds
    int sets = 0, setsTotal = 0;  // complete sets
};

class Album {
public:
    static constexpr int SetDiamonds = 2;

    // The sets of a level table played in `pits`: one per pit that brings a
    // new kind into play, each with those kinds in the order they come.
    static std::vector<AlbumSet> SetsOf(const std::vector<LevelInfo>& table, const std::vector<std::string>& pits);
    static AlbumFill FillOf(const std::vector<AlbumSet>& sets, const std::vector<std::string>& caught);
    static bool Complete(const AlbumSet& set, const std::vector<std::string>& caught);
    // A scene object's toy kind: its name without the instance suffix "(Clone)".
    static std::string KindOf(const std::string& objectName);

    // The sets of the game's level table, or the last ones read where there
    // is none (the claw machine's scene, started on its own, has never had
    // one: its catches are paid for when the game has its table again).
    static const std::vector<AlbumSet>& Sets();
    static void UseTable(const std::vector<LevelInfo>& table, const std::vector<std::string>& pits);

    // Keeps `kind` in the stored album and pays every set it completes.
    static void Add(const std::string& kind);
    // Pays the sets complete and not yet paid; the pits paid now.
    static std::vector<std::string> PayCompletedSets();
    static AlbumFill Fill();
    static bool Caught(const std::string& kind);
    // "album: 14 of 24 toys, 2 of 6 sets complete"
    static std::string SummaryLine(const AlbumFill& fill);
};
