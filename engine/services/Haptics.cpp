#include "engine/services/Haptics.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> g_enabled{true};
}

void Haptics::SetEnabled(bool enabled) { g_enabled.store(enabled); }
bool Haptics::Enabled() { return g_enabled.load(); }

}  // namespace engine
