#pragma once
// Counts the time played, in both scenes, off the wait of the claw machine's
// free coins. It sits beside the save system and lives as long as it does;
// only the first clock counts. The stored wait is written once a minute, so
// a game quit early loses at most a minute of the count, never gains one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayClock : public engine::Component {
public:
    static engine::Ref<PlayClock> Instance;
    static constexpr float StepSeconds = 60;

    void Awake() override;
    void Update() override;

private:
    float counted = 0;
};
