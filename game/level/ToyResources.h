#pragma once
// Lookups shared by the toy spawner and the goal cards: the current level's
// row of the level table, and a toy's template by its name in that table.
#include <string>

#include "engine/content/ObjectTemplate.h"
#include "game/level/LevelInfo.h"

namespace engine {
class Component;
}

class ToyResources {
public:
    static constexpr const char* toysFolder = "All Toys/";

    // The row at the stored level number, or null with an error logged that
    // names `who` (no table, or the number outside its rows).
    static const LevelInfo* CurrentLevelRow(const engine::Component* who, const std::string& what);
    // The template "All Toys/<toyName>". The resource loader keeps the path
    // inside the asset folder, so a table entry cannot reach outside it.
    // Null with an error logged when there is none.
    static engine::TemplateRef LoadToy(const std::string& toyName, const engine::Component* who,
                                       const std::string& what);
};
