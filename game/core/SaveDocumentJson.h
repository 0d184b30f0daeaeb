#pragma once
// The stored text of the save document: compact JSON, members in declaration
// order, each stored value as {"Value": ...}.
#include <string>
#include <vector>

#include "game/core/SaveLoadData.h"

class SaveDocumentJson {
public:
    static std::string Write(const SaveLoadData& data);

    enum class ReadResult {
        Read,        // every member present was of the right type
        Partly,      // some members had the wrong type and kept their fresh values
        Unreadable,  // not a document at all; `data` is left fresh
    };
    // Fills a freshly constructed document from `text`. Member names match
    // exactly, else ignoring letter case; unknown members are ignored; each
    // problem is described in `problems` with the member's path.
    static ReadResult Read(const std::string& text, SaveLoadData& data, std::vector<std::string>& problems);
};
