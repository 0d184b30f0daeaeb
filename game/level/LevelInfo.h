#pragma once
#include <string>
#include <vector>

// One level line of the level table. A toy entry is exactly three texts:
// the toy's template name, its count, and its goal flag ("TRUE" marks a goal).
struct LevelInfo {
    int id = 0;
    int moves = 0;
    // The pit the level plays in, as the level provider's template is named
    // ("CandyPit"); empty where the table has no pit column.
    std::string pit;
    std::vector<std::vector<std::string>> items;
};
