#pragma once
// Holds the hint items, hides them at start, and for players who have not
// passed the tutorial shows the first level's hints: "hold to move" until the
// claw is first steered, then "tap to catch" on the catch button until the
// first catch (a catch before any steering ends both). Records the pass at
// the first level end of a run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/Quillon/TutorialItem.h"

class GameC;
class LevelController;

namespace Quillon::UI {

class TutorialController : public engine::Component {
public:
    std::vector<engine::Ref<TutorialItem>> tutorialItems;
    // The hint played on the first level until the claw is steered (or a catch); none plays when empty.
    engine::Ref<TutorialItem> firstLevelHint;
    // The hint that follows it until the first catch; none when empty.
    engine::Ref<TutorialItem> catchHint;
    int currentTutorialNumber = 0;

    void ShowTutorial(int levelNumber);
    void Pass(bool won);
    // Hides every hint that is showing; the first catch calls it.
    void HideHints();
    bool TutorialPassed() const;

    // Whether the first-level hints are up and waiting for the first catch.
    bool WaitingForCatch() const { return waitingForCatch; }
    // Whether the second hint has taken over from the first.
    bool ShowingCatchHint() const { return catchHintShown; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EndFirstLevelHint();
    void RecordPass();
    bool passRecorded = false;
    void ShowCatchHint();

    engine::Ref<GameC> game;
    engine::EventToken levelStartToken = 0;
    engine::EventToken levelEndToken = 0;
    // Level content comes and goes under the hint; the controller watched is
    // the one of the level on screen.
    bool waitingForCatch = false;
    bool catchHintShown = false;
    engine::Ref<LevelController> watchedLevel;
};

}  // namespace Quillon::UI
