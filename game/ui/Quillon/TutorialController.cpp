#include "game/ui/Quillon/TutorialController.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"

namespace Quillon::UI {

void TutorialController::Start() {
    GameC& g = CLAW_REQUIRE(GameC::Instance);
    game = &g;
    levelStartToken = g.OnLevelStart.Subscribe(this, [this](int n) { ShowTutorial(n); });
    levelEndToken = g.OnLevelEnd.Subscribe(this, [this](bool won) { Pass(won); });
    for (auto& item : tutorialItems) CLAW_REQUIRE(item).gameObject->SetActive(false);
}

bool TutorialController::TutorialPassed() const {
    const std::vector<int>& passed = SLS::Data().TutorialData.Passed.Value();
    return std::find(passed.begin(), passed.end(), currentTutorialNumber) != passed.end();
}

// Only the first level start of a run counts: a player who has passed the
// tutorial never sees the hint again.
void TutorialController::ShowTutorial(int levelNumber) {
    if (GameC* g = game.Get()) g->OnLevelStart.Unsubscribe(levelStartToken);
    levelStartToken = 0;
    if (levelNumber != 0 || TutorialPassed()) return;
    TutorialItem* hint = firstLevelHint.Get();
    if (!hint) return;
    hint->Play();
    waitingForCatch = true;
}

void TutorialController::Update() {
    if (!waitingForCatch) return;
    LevelController* level = LevelController::Instance.Get();
    if (!level) return;
    if (level != watchedLevel.Get()) {
        watchedLevel = level;
        // The first catch is the tutorial done: recorded now, so a reload or a
        // quit before the level ends does not bring the hints back.
        level->OnCatchToy.Subscribe(this, [this] {
            EndFirstLevelHint();
            RecordPass();
        });
    }
    // Steered by finger, mouse or keys: the joystick has left its middle.
    const engine::Joystick* stick = level->joystick.Get();
    if (!catchHintShown && stick && stick->Direction() != engine::Vector2(0, 0)) ShowCatchHint();
}

void TutorialController::ShowCatchHint() {
    catchHintShown = true;
    if (TutorialItem* hint = firstLevelHint.Get()) hint->gameObject->SetActive(false);
    if (TutorialItem* hint = catchHint.Get()) hint->Play();
}

void TutorialController::HideHints() {
    for (auto& item : tutorialItems)
        if (TutorialItem* i = item.Get()) i->gameObject->SetActive(false);
    EndFirstLevelHint();
}

void TutorialController::EndFirstLevelHint() {
    if (!waitingForCatch) return;
    waitingForCatch = false;
    if (TutorialItem* hint = firstLevelHint.Get()) hint->gameObject->SetActive(false);
    if (TutorialItem* hint = catchHint.Get()) hint->gameObject->SetActive(false);
}

// Recorded once per run, at the first catch or the first level end, whichever
// comes first; the list is changed in place, so no change event, and saved at once.
// The record holds each tutorial once, in the order of first passes: a repeat
// (from an older save) is dropped, so the list never grows past the tutorials.
// A level that ends without a catch (a debug win) takes the first-level hint with it.
void TutorialController::Pass(bool) {
    if (GameC* g = game.Get()) g->OnLevelEnd.Unsubscribe(levelEndToken);
    levelEndToken = 0;
    EndFirstLevelHint();
    RecordPass();
}

void TutorialController::RecordPass() {
    if (passRecorded) return;
    passRecorded = true;
    std::vector<int>& passed = SLS::Data().TutorialData.Passed.InPlace();
    std::vector<int> once;
    for (int n : passed)
        if (std::find(once.begin(), once.end(), n) == once.end()) once.push_back(n);
    if (std::find(once.begin(), once.end(), currentTutorialNumber) == once.end()) once.push_back(currentTutorialNumber);
    passed = std::move(once);
    SLS::Save();
}

void TutorialController::OnDestroy() {
    if (GameC* g = game.Get()) {
        g->OnLevelStart.Unsubscribe(levelStartToken);
        g->OnLevelEnd.Unsubscribe(levelEndToken);
    }
}

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::TutorialController, "TutorialController") {
    using Quillon::UI::TutorialController;
    t.Field("tutorialItems", &TutorialController::tutorialItems);
    t.Field("firstLevelHint", &TutorialController::firstLevelHint);
    t.Field("catchHint", &TutorialController::catchHint);
    t.Command("ShowTutorial", &TutorialController::ShowTutorial);
    t.Command("Pass", &TutorialController::Pass);
    t.Command("HideHints", &TutorialController::HideHints);
}
