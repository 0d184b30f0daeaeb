#pragma once
// The process-wide haptics switch. The settings panel flips it; whatever
// plays a vibration asks it first. On by default, as a fresh install is.
namespace engine {

class Haptics {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // A short buzz, only while the switch is on: the browser's vibration
    // where it has one; desktops have nothing to buzz.
    static void Pulse(int milliseconds);
    // How many pulses passed the switch since the program started (tests).
    static int PulseCount();
};

}  // namespace engine
