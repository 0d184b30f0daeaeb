/*
 * Turns comma-separated text into LevelInfo rows and hands them to the rest of the game. Awake
 * claims the shared Instance, takes the number of levels from GameC and then has ReadDataWithFor
 * pass the asset's text to ParseTable, which cuts it up with Split and reads ids and moves with
 * ParseInt. GameC must exist before Awake runs, or the table stays empty. Toy counts stay text
 * here; ToysGenerator parses them when it places the toys.
 */
#include "game/level/TextFileRead.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/core/GameC.h"
#include "game/level/LevelPits.h"

engine::Ref<TextFileRead> TextFileRead::Instance;

namespace {
// Counts '\r' as space because Split cuts lines at '\n' only, which leaves the '\r' of a Windows
// line ending on the last cell.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<int> TextFileRead::ParseInt(const std::string& cell) {
    size_t b = 0, e = cell.size();
    while (b < e && IsSpace(cell[b])) ++b;
    while (e > b && IsSpace(cell[e - 1])) --e;
    size_t i = b;
    if (i < e && (cell[i] == '+' || cell[i] == '-')) ++i;
    // Nothing is left after the sign: an empty or blank cell ends here, and so does a lone "+" or
    // "-".
    if (i == e) return std::nullopt;
    long long v = 0;
    for (size_t k = i; k < e; ++k) {
        if (cell[k] < '0' || cell[k] > '9') return std::nullopt;
        v = v * 10 + (cell[k] - '0');
        // Tested after each digit, so v cannot overflow however long the cell is. One above
        // INT_MAX may pass because INT_MIN needs it: "-2147483648" reaches 2147483648 here and
        // fits once negated, while the same digits without a minus fail the range test below.
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (cell[b] == '-') v = -v;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// Returns one piece more than there are separators, so the result is never empty: "" gives one
// empty piece and "a,,b," gives "a", "", "b", "". Text that ends in a newline therefore has an
// empty last line, which counts as a line.
std::vector<std::string> TextFileRead::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

bool TextFileRead::HasPitColumn(const std::vector<std::string>& lines, int startFormRow) {
    // The last header line is at index startFormRow - 1, so with no header lines, or more than the
    // text has, there is no name to look at.
    if (startFormRow < 1 || startFormRow > static_cast<int>(lines.size())) return false;
    const std::vector<std::string> header = Split(lines[static_cast<size_t>(startFormRow - 1)], fieldSeperator);
    if (header.size() < 3) return false;
    std::string name = header[2];
    while (!name.empty() && IsSpace(name.back())) name.pop_back();
    while (!name.empty() && IsSpace(name.front())) name.erase(name.begin());
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name == "pit";
}

std::vector<LevelInfo> TextFileRead::ParseTable(const std::string& text, int startFormRow, int rowAmount,
                                                std::string& error) {
    std::vector<LevelInfo> table;
    const std::vector<std::string> lines = Split(text, lineSeperater);
    // A negative header count is taken as 0, and the wide type keeps first + i from overflowing.
    const long long first = startFormRow < 0 ? 0 : startFormRow;
    const bool pitColumn = HasPitColumn(lines, startFormRow);
    const size_t firstToy = FirstToyCell(pitColumn);
    for (int i = 0; i < rowAmount; ++i) {
        const long long lineIndex = first + i;
        const std::string where = "line " + std::to_string(lineIndex + 1);
        if (lineIndex >= static_cast<long long>(lines.size())) {
            error = where + ": the table ends after " + std::to_string(lines.size()) + " lines, but " +
                    std::to_string(rowAmount) + " levels are expected after " + std::to_string(first) + " header lines";
            return table;
        }
        const std::vector<std::string> cells = Split(lines[static_cast<size_t>(lineIndex)], fieldSeperator);
        if (cells.size() < 2) {
            error = where + ": a level line needs at least an id and moves";
            return table;
        }
        auto id = ParseInt(cells[0]);
        auto moves = ParseInt(cells[1]);
        if (!id || !moves) {
            error = where + ": " + (!id ? "the id '" + cells[0] + "'" : "the moves '" + cells[1] + "'") +
                    " is not a 32-bit whole number";
            return table;
        }
        // The reference points into the vector, so nothing may be added to table while level is
        // still in use.
        LevelInfo& level = table.emplace_back();
        level.id = *id;
        level.moves = *moves;
        if (pitColumn) {
            std::string pit = cells.size() > 2 ? cells[2] : std::string();
            while (!pit.empty() && IsSpace(pit.back())) pit.pop_back();
            if (pit.empty()) {
                error = where + ", cell 3: the level names no pit, but the table has a pit column";
                return table;
            }
            level.pit = pit;
        }
        // Each group is a name, a count and a goal cell. Without a pit column,
        // "1,20,Bear,3,TRUE,Duck,2,FALSE" gives groups at cells 2 and 5. An empty name skips its
        // whole group, so a row may be padded with commas.
        for (size_t j = firstToy; j < cells.size(); j += 3) {
            if (cells[j].empty()) continue;
            if (j + 2 >= cells.size()) {
                error = where + ": the toy '" + cells[j] + "' in cell " + std::to_string(j + 1) +
                        " lacks its count or goal cell";
                return table;
            }
            level.items.push_back({cells[j], cells[j + 1], cells[j + 2]});
        }
    }
    return table;
}

void TextFileRead::Awake() {
    if (!Instance) Instance = this;
    GameC* game = GameC::Instance.Get();
    if (!game) {
        levelsInfo.clear();
        engine::Log::Error("TextFileRead: no GameC exists, so the level count is unknown; the level table stays empty",
                           this);
        return;
    }
    // Must be set before the read, since ReadDataWithFor asks for this many rows.
    rowAmount = game->levelsAmount;
    ReadDataWithFor();
    // Goes through Instance instead of capturing this, so the callback answers 0 rows once the
    // table component is gone.
    game->levelFacts.tableRows = [] {
        const TextFileRead* table = Instance.Get();
        return table ? static_cast<int>(table->levelsInfo.size()) : 0;
    };
    game->levelFacts.pitIndex = [](int level) { return LevelPits::PitIndex(level); };
}

void TextFileRead::ReadDataWithFor() {
    levelsInfo.clear();
    // Several assets: the last one holds the table.
    const engine::TextAssetRef asset = csvFiles.empty() ? nullptr : csvFiles.back();
    if (!asset) {
        // With no levels expected, a missing asset is no error and the table just stays empty.
        if (rowAmount > 0) engine::Log::Error("TextFileRead: no level table asset is set", this);
        return;
    }
    std::string error;
    // Rows read before a bad line are kept, so the levels ahead of it still have their data.
    levelsInfo = ParseTable(asset->text, startFormRow, rowAmount, error);
    if (!error.empty())
        engine::Log::Error("Level table " + asset->name + ", " + error + "; " + std::to_string(levelsInfo.size()) +
                               " levels were read",
                           this);
}

void TextFileRead::ClearArray() { levelsInfo.clear(); }

// rowAmount is not registered because Awake overwrites it from GameC.
CLAW_REGISTER_COMPONENT(TextFileRead) {
    t.Field("csvFiles", &TextFileRead::csvFiles);
    t.Field("startFormRow", &TextFileRead::startFormRow);
    t.Command("ReadDataWithFor", &TextFileRead::ReadDataWithFor);
    t.Command("ClearArray", &TextFileRead::ClearArray);
}
