/*
 * Gates vibration requests behind an atomic switch and counts those let through.
 */
#include "engine/services/Haptics.h"

#include <atomic>

#include "engine/platform/WebPage.h"

namespace engine {

namespace {
std::atomic<bool> g_enabled{true};
std::atomic<int> g_pulses{0};
}

void Haptics::SetEnabled(bool enabled) {
    g_enabled.store(enabled);
    if (!enabled) platform::WebPage::Vibrate(0);  // stops one under way
}

bool Haptics::Enabled() { return g_enabled.load(); }

void Haptics::Pulse(int milliseconds) {
    // Zero is turned away because Vibrate(0) cancels a running buzz, and it would also count as a
    // pulse.
    if (!g_enabled.load() || milliseconds <= 0) return;
    g_pulses.fetch_add(1);
    platform::WebPage::Vibrate(milliseconds);
}

int Haptics::PulseCount() { return g_pulses.load(); }

}  // namespace engine
