// The level table reader and the start-up check on any text. The first two
// bytes choose the header lines and the level count, the rest is the table.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "game/level/LevelTableCheck.h"
#include "game/level/TextFileRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 2) return 0;
    const int startFormRow = bytes[0] % 8;
    const int rowAmount = bytes[1] % 64;
    const std::string text(reinterpret_cast<const char*>(bytes) + 2, size - 2);
    std::string error;
    const std::vector<LevelInfo> levels = TextFileRead::ParseTable(text, startFormRow, rowAmount, error);
    if (levels.size() > static_cast<size_t>(rowAmount)) std::abort();
    if (levels.size() < static_cast<size_t>(rowAmount) && error.empty()) std::abort();
    for (const LevelInfo& l : levels)
        for (const auto& item : l.items)
            if (item.size() != 3 || item[0].empty()) std::abort();
    static const std::set<std::string> toys = {"All Toys/Duck", "All Toys/Bear", "All Toys/Frog"};
    const auto problems = LevelTableCheck::Check(text, startFormRow, rowAmount,
                                                 [](const std::string& res) { return toys.count(res) > 0; });
    // A table that reads whole and checks clean is one every level can be played from.
    if (problems.empty()) {
        if (levels.size() != static_cast<size_t>(rowAmount) || rowAmount == 0) std::abort();
        for (const LevelInfo& l : levels) {
            if (l.moves < 1) std::abort();
            for (const auto& item : l.items)
                if (!toys.count("All Toys/" + item[0]) || !TextFileRead::ParseInt(item[1])) std::abort();
        }
    }
    return 0;
}
