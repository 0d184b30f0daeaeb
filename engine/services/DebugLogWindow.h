#pragma once
// The in-game debug log window's model: entries with a key, a value, a
// category and a colour. The debug overlay draws them; game code only adds.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MathTypes.h"

namespace engine {

struct DebugLogEntry {
    std::string key;
    std::string value;
    std::string category;
    Color color;
};

class DebugLogWindow : public EngineSystem {
public:
    static constexpr size_t MaxEntries = 500;
    static constexpr Color Green{0.2f, 0.8f, 0.2f, 1.0f};

    // Appends an entry; the oldest goes once the window holds MaxEntries.
    void Add(const std::string& key, const std::string& value, const std::string& category, Color color);
    // Updates the entry with this key and category in place, or adds it.
    void Set(const std::string& key, const std::string& value, const std::string& category, Color color);
    std::vector<DebugLogEntry> Entries() const;
    void Clear();

    // The running engine's window.
    static DebugLogWindow& Current();

private:
    mutable std::mutex mutex;
    std::vector<DebugLogEntry> entries;
};

}  // namespace engine
