#pragma once
// The hub of one level: counts the catches left and the goal toys still to
// collect, decides win and loss, and passes the claw's and the collector's
// moments on as events.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Joystick;
class Transform;
}  // namespace engine

// How a catch came back without a toy: nothing but balls lifted, or a toy
// lifted and lost on the way to the chute.
enum class CatchMiss { NothingLifted, ToyDropped };

class LevelController;

// Who offers the continue when a level runs out of moves: the interface
// fills it in; while none is there, such a level is lost at once.
class ContinueOffer {
public:
    virtual ~ContinueOffer() = default;
    virtual void Offer(LevelController* level) = 0;
};

class LevelController : public engine::Component {
public:
    // A component that is also a ContinueOffer; empty once it is destroyed.
    static engine::Ref<engine::Component> continueOfferer;

    // The level in play. A level switched off (the provider does so the
    // moment it replaces it) gives the slot up, so the level that follows
    // claims it when it is created.
    static engine::Ref<LevelController> Instance;

    engine::Ref<engine::Text> movesText;
    engine::Ref<engine::Text> toysText;
    engine::Ref<engine::Joystick> joystick;

    int toysAmount = 0;
    int moveAmount = 0;
    bool levelWin = false;
    // The coin that flies from the chute to the coin counter for every coin paid.
    std::string coinTemplate;  // none: the coins are paid without a flight

    // The level's catches, as the table gives them, and those used so far
    // (a continue's moves among them: a continued win is won on one star).
    int MovesTotal() const { return movesTotal; }
    int MovesUsed() const { return movesTotal + ContinueMoves * continuesTaken - moveAmount; }
    // Coins paid in this level so far: goal toys and the win bonus.
    int CoinsEarned() const { return coinsEarned; }

    engine::Event<> OnCatchToy;
    engine::Event<> OnClawRaised;
    engine::Event<> OnCatchToyEnd;
    engine::Event<std::string> OnToyCatched;
    engine::Event<CatchMiss> OnCatchMissed;

    // The continue: when the last move ends and the level would be lost,
    // "+3 moves" for coins is offered first (ContinuePrice, rising with each
    // one taken in this level). The loss is reported only once the offer is
    // declined, or at once when the coins are short or nothing can offer it.
    static constexpr int ContinueMoves = 3;
    static int ContinuePriceFor(int continuesTaken);
    int ContinuePrice() const { return ContinuePriceFor(continuesTaken); }
    int ContinuesTaken() const { return continuesTaken; }
    bool AwaitingContinue() const { return awaitingContinue; }
    // Pays and goes on with the same pit: false (nothing paid) when no offer
    // is open or the coins are short.
    bool TakeContinue();
    void DeclineContinue();

    // Where paid coins fly from: the level's chute tells it when it starts;
    // without one they fly from the level itself. The first one told stays.
    void SetCoinOrigin(engine::Transform* origin);

    void CatchToy();
    void CatchToyMove();
    void CatchToyEnd();
    void ClawRaised();
    void CatchMissed(CatchMiss how);
    void ToyCount(bool status);
    void ToyCatched(std::string toyName);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr float failDelay = 1.5f;

private:
    void LevelEnd(bool status);
    void RequestLevelEnd(bool playerWin);
    void ReadMoves();
    bool IsGoalToy(const std::string& toyName) const;
    void PayCoins(int coins);
    static engine::Routine LevelFailed(LevelController* self);
    static engine::Routine FlyCoins(LevelController* self, engine::Vector3 from, int count);

    engine::Vector3 CoinOrigin() const;

    engine::Ref<engine::Transform> coinOrigin;
    int movesTotal = 0;
    int coinsEarned = 0;
    int continuesTaken = 0;
    bool awaitingContinue = false;

    engine::EventToken levelEndToken = 0;
};
