#pragma once
// Reads the comma-separated level table once, when created, into one
// LevelInfo per level; entry i is the level with stored level number i.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/LevelInfo.h"

class TextFileRead : public engine::Component {
public:
    static engine::Ref<TextFileRead> Instance;

    std::vector<engine::TextAssetRef> csvFiles;
    int startFormRow = 0;
    int rowAmount = 0;
    static constexpr char lineSeperater = '\n';
    static constexpr char fieldSeperator = ',';
    std::vector<LevelInfo> levelsInfo;

    void ReadDataWithFor();
    void ClearArray();

    void Awake() override;

    // Decimal 32-bit integer with an optional sign and surrounding white space.
    static std::optional<int> ParseInt(const std::string& cell);
    // Splits at every separator, keeping empty pieces.
    static std::vector<std::string> Split(const std::string& text, char separator);
    // Reads `rowAmount` level lines from `text` after `startFormRow` header
    // lines. Stops at the first bad line, returning its problem in `error`.
    // A table whose last header line names its third cell "pit" has a pit
    // column: every level line's third cell is the pit the level plays in,
    // and its toy groups start at the fourth cell.
    static std::vector<LevelInfo> ParseTable(const std::string& text, int startFormRow, int rowAmount,
                                             std::string& error);
    // Whether the header line just above the first level line names a pit column.
    static bool HasPitColumn(const std::vector<std::string>& lines, int startFormRow);
    // The cell (zero-based) where a level line's toy groups start.
    static size_t FirstToyCell(bool pitColumn) { return pitColumn ? 3 : 2; }
};
