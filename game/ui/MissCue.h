#pragma once
// Tells the player that a catch brought no toy out: "Missed!" when only
// balls (or nothing) came up, "So close!" when a toy was lifted and slipped
// out on the way to the chute. The label pops in over the pit, stays a
// moment and fades; the miss also buzzes once (with the vibration setting
// on). The sound is the sound player's. It follows whichever level is live.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class LevelController;
enum class CatchMiss;

class MissCue : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    std::string missedText = "Missed!";
    std::string soCloseText = "So close!";
    float showTime = 1.3f;   // seconds the label is up, its fade included
    float fadeTime = 0.4f;   // the last part of showTime
    float popTime = 0.18f;   // the label grows in over this long
    int buzzMilliseconds = 60;

    void Show(CatchMiss how);
    // What the label says now, or empty while it is down (tests, the state probe).
    std::string Showing() const;

    void Start() override;
    void Update() override;

private:
    void FollowLevel();
    void Draw();

    engine::Ref<LevelController> level;
    float shownFor = -1.0f;  // seconds since shown; below 0 while down
};
