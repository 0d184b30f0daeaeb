#pragma once
// Which pit a level plays in, and which toys it holds, for any part of the
// game that shows levels (the loader, a level map, an album of toys).
//
// The pits are the level provider's templates in their list order, named as
// their files are ("CandyPit", "OceanPit", ...). The level table's pit column
// names each level's pit; a table without that column (or a level beyond
// it) plays level n in pit n modulo the number of pits.
#include <string>
#include <vector>

#include "game/level/LevelInfo.h"

namespace LevelPits {

// The pits in order; empty where the level provider is not one of templates.
std::vector<std::string> Pits();
// The index into Pits() of the pit that level `level` (zero-based) plays in;
// -1 when there are no pits.
int PitIndex(int level);
// The name of that pit ("CandyPit"); empty when there are no pits.
std::string PitName(int level);
// The toy kinds of the level's row, each once, in row order; empty for a
// level the table does not hold.
std::vector<std::string> ToyKinds(int level);
// The first level (zero-based) whose row holds the toy kind; -1 if none does.
int FirstLevelOf(const std::string& kind);

// The pit's name as a player reads it: "CandyPit" is "Candy".
std::string Title(const std::string& pit);

// The same rules on a given table and pit list.
int PitIndex(const std::vector<LevelInfo>& table, const std::vector<std::string>& pits, int level);
std::vector<std::string> ToyKinds(const std::vector<LevelInfo>& table, int level);
int FirstLevelOf(const std::vector<LevelInfo>& table, const std::string& kind);

}  // namespace LevelPits
