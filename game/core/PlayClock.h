#pragma once
// Counts the time played, in both scenes, off the wait of the claw machine's
// free coins. It sits beside the save system and, like it, is made once a
// run and kept across scene loads; a clock anywhere else does not count. The stored wait is written once a minute,
// so a game quit early loses at most a minute of the count, never gains one.
#include "engine/core/Component.h"

class PlayClock : public engine::Component {
public:
    static constexpr float StepSeconds = 60;

    void Update() override;

private:
    float counted = 0;
};
