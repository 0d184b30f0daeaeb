#pragma once
// Holds the hint items, hides them at start, shows the "hold to move" hint on
// the first level until the first catch for players who have not passed the
// tutorial, and records the pass at the first level end of a run.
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
    // The hint played on the first level until the first catch; none plays when empty.
    engine::Ref<TutorialItem> firstLevelHint;
    int currentTutorialNumber = 0;

    void ShowTutorial(int levelNumber);
    void Pass(bool won);
    // Hides every hint that is showing; the first catch calls it.
    void HideHints();
    bool TutorialPassed() const;

    // Whether the first-level hint is up and waiting for the first catch.
    bool WaitingForCatch() const { return waitingForCatch; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EndFirstLevelHint();

    engine::Ref<GameC> game;
    engine::EventToken levelStartToken = 0;
    engine::EventToken levelEndToken = 0;
    // Level content comes and goes under the hint; the controller watched is
    // the one of the level on screen.
    bool waitingForCatch = false;
    engine::Ref<LevelController> watchedLevel;
};

}  // namespace Quillon::UI
