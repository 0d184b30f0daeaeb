/*
 * Keeps the switch and the pulse count in process-wide atomics and, in the web build, calls the
 * page's clawVibrate hook if there is one.
 */
#include "engine/services/Haptics.h"

#include <atomic>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
std::atomic<bool> g_enabled{true};
std::atomic<int> g_pulses{0};
}

void Haptics::SetEnabled(bool enabled) {
    g_enabled.store(enabled);
#ifdef __EMSCRIPTEN__
    if (!enabled) EM_ASM({ if (Module.clawVibrate) Module.clawVibrate(0); });  // stops one under way
#endif
}

bool Haptics::Enabled() { return g_enabled.load(); }

void Haptics::Pulse(int milliseconds) {
    if (!g_enabled.load() || milliseconds <= 0) return;
    // Counted before the platform part, so the count also rises where nothing vibrates.
    g_pulses.fetch_add(1);
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.clawVibrate) Module.clawVibrate($0); }, milliseconds);
#endif
}

int Haptics::PulseCount() { return g_pulses.load(); }

}  // namespace engine
