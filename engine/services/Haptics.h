#pragma once
// The process-wide haptics switch. The settings panel flips it; whatever
// plays a vibration asks it first. On by default, as a fresh install is.
namespace engine {

class Haptics {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

}  // namespace engine
