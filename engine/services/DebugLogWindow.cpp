/*
 * Keeps a bounded list of entries behind one mutex, oldest first. Set searches the list and falls
 * back on Add when nothing matches.
 */
#include "engine/services/DebugLogWindow.h"

namespace engine {

void DebugLogWindow::Add(const std::string& key, const std::string& value, const std::string& category, Color color) {
    std::lock_guard<std::mutex> lock(mutex);
    if (entries.size() >= MaxEntries) entries.erase(entries.begin());
    entries.push_back({key, value, category, color});
}

void DebugLogWindow::Set(const std::string& key, const std::string& value, const std::string& category, Color color) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& e : entries)
            if (e.key == key && e.category == category) {
                e.value = value;
                e.color = color;
                return;
            }
    }
    // The inner block has released the lock by now; Add takes it again, and std::mutex must not be
    // locked twice by one thread.
    Add(key, value, category, color);
}

// Returns a copy, so the caller can walk it without holding the lock.
std::vector<DebugLogEntry> DebugLogWindow::Entries() const {
    std::lock_guard<std::mutex> lock(mutex);
    return entries;
}

void DebugLogWindow::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    entries.clear();
}

DebugLogWindow& DebugLogWindow::Current() { return Engine::Current().System<DebugLogWindow>(); }

}  // namespace engine
