#pragma once
// The hub of one level: counts the catches left and the goal toys still to
// collect, decides win and loss, and passes the claw's and the collector's
// moments on as events.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Joystick;
}  // namespace engine

class LevelController : public engine::Component {
public:
    static engine::Ref<LevelController> Instance;
    // The level a component belongs to: the controller above it in its own
    // level's content, else the current one. A level being replaced keeps
    // its pieces talking to itself, never to the level that follows it.
    static LevelController* Of(const engine::Component* c);

    engine::Ref<engine::Text> movesText;
    engine::Ref<engine::Text> toysText;
    engine::Ref<engine::Joystick> joystick;

    int toysAmount = 0;
    int moveAmount = 0;
    bool levelWin = false;

    engine::Event<> OnCatchToy;
    engine::Event<> OnClawRaised;
    engine::Event<> OnCatchToyEnd;
    engine::Event<std::string> OnToyCatched;

    void CatchToy();
    void CatchToyMove();
    void CatchToyEnd();
    void ClawRaised();
    void ToyCount(bool status);
    void ToyCatched(std::string toyName);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr float failDelay = 1.5f;

private:
    void LevelEnd(bool status);
    void RequestLevelEnd(bool playerWin);
    void ReadMoves();
    static engine::Routine LevelFailed(LevelController* self);

    engine::EventToken levelEndToken = 0;
};
