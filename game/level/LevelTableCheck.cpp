/*
 * Checks the text of a level table and returns each problem found as a readable line, or an empty
 * list. The game's own parser reads the rows first; the raw cells are then split again, so that a
 * message can name the line and cell.
 */
#include "game/level/LevelTableCheck.h"

#include "game/level/TextFileRead.h"

namespace LevelTableCheck {

// toyExists is called without a test and gets a path such as "All Toys/Bear"; pitExists may be
// left empty and gets the bare pit name.
std::vector<std::string> Check(const std::string& text, int startFormRow, int rowAmount,
                               const std::function<bool(const std::string&)>& toyExists,
                               const std::function<bool(const std::string&)>& pitExists) {
    std::vector<std::string> problems;
    if (rowAmount < 1) {
        problems.push_back("the game counts " + std::to_string(rowAmount) + " levels, so the table holds none");
        return problems;
    }
    std::string error;
    const std::vector<LevelInfo> levels = TextFileRead::ParseTable(text, startFormRow, rowAmount, error);
    // A parse error does not end the check; the rows that were returned are still looked at.
    if (!error.empty()) problems.push_back(error);
    const std::vector<std::string> lines = TextFileRead::Split(text, TextFileRead::lineSeperater);
    const size_t first = startFormRow < 0 ? 0 : static_cast<size_t>(startFormRow);
    const size_t firstToy = TextFileRead::FirstToyCell(TextFileRead::HasPitColumn(lines, startFormRow));
    for (size_t i = 0; i < levels.size(); ++i) {
        const size_t lineIndex = first + i;
        const std::string line = "line " + std::to_string(lineIndex + 1);
        if (levels[i].moves < 1)
            problems.push_back(line + ", cell 2: the level has no moves (" + std::to_string(levels[i].moves) + ")");
        const std::vector<std::string> cells = TextFileRead::Split(lines[lineIndex], TextFileRead::fieldSeperator);
        if (!levels[i].pit.empty() && pitExists && !pitExists(levels[i].pit))
            problems.push_back(line + ", cell 3: no pit named '" + levels[i].pit + "' among the level templates");
        // Toys come in threes of name, count and flag. With firstToy 3 and 8 cells, cells 3 to 5
        // are checked and the unfinished group at 6 is passed over.
        for (size_t j = firstToy; j + 2 < cells.size(); j += 3) {
            if (cells[j].empty()) continue;
            if (!toyExists("All Toys/" + cells[j]))
                problems.push_back(line + ", cell " + std::to_string(j + 1) + ": no toy template 'All Toys/" + cells[j] +
                                   "' under Resources/");
            auto count = TextFileRead::ParseInt(cells[j + 1]);
            if (!count || *count < 0)
                problems.push_back(line + ", cell " + std::to_string(j + 2) + ": the count '" + cells[j + 1] +
                                   "' is not a whole number of zero or more");
        }
    }
    return problems;
}

}  // namespace LevelTableCheck
