#pragma once
// The autoplay bot: plays the crane game the way a player does, through the
// on-screen joystick's axes and the catch button only. It steers the claw
// over a goal toy, presses catch, and after a level end taps the result
// screen's button (next level after a win, replay after a loss). It prints a
// line per level end and a summary; it is the game's demo mode and the
// balancing tool for the level content.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoplayReport.h"

class ClawController;
class CatchToyButton;
class LevelController;
namespace engine {
class Button;
class GameObject;
}

class AutoplayBot : public engine::Component {
public:
    int levelsToPlay = 0;       // stop after this many level ends; 0 plays on
    float aimError = 0.45f;     // a player stops up to this far off the toy, world units
    float arriveDistance = 0.03f;
    float steerTimeout = 8.0f;  // seconds of steering before catching where the claw is
    float cycleTimeout = 40.0f; // a catch cycle still running after this is reported
    float catchWatch = 2.5f;    // seconds after a release in which a falling toy still counts
    float resultPause = 1.0f;   // looking at the result screen
    bool quitWhenDone = true;
    // Continues and golden claws when they can be paid; off, the bot declines
    // every continue, so a level's figures are its own and not the wallet's.
    bool useBoosts = true;

    AutoplayReport report;
    // Where the lines go; standard output unless set.
    std::function<void(const std::string&)> output;

    bool Finished() const { return finished; }

    void Start() override;
    void OnDestroy() override;

private:
    struct Target {
        engine::Ref<engine::GameObject> toy;
        engine::Vector3 offset{0, 0, 0};
    };

    // What the bot goes for in one catch.
    struct Aim {
        Target target;
        bool aimed = false;         // a toy in reach; else the middle of the pit
        engine::Vector3 middle{0, 0, 0};
    };
    // The level's claw and its catch button; either may be missing.
    struct Crane {
        ClawController* claw = nullptr;
        CatchToyButton* button = nullptr;
    };
    // Waits for the spawner to fill the pit: no toy has appeared for a while.
    struct PitFilling {
        PitFilling();
        bool Filling() const;
        void Look(float dt);
        float quiet = 0, waited = 0;
        size_t seen = 0;
    };

    static engine::Routine Play(AutoplayBot* self);
    // Counts, once each, the toys that lie in the level's chute too long.
    static engine::Routine WatchChute(AutoplayBot* self);
    // The rewards, as a player who uses them: today's daily reward, a
    // continue whenever it can be paid, a golden claw for a level's last move
    // when the diamonds are there.
    static engine::Routine TakeDailyReward(AutoplayBot* self);
    static engine::Routine TakeContinue(AutoplayBot* self);
    static engine::Routine BuyGoldenClaw(AutoplayBot* self);
    static bool ContinueOffered();
    bool GoldenClawWanted() const;
    void NoteAlbum();
    std::string EconomyLine() const;
    static engine::Routine Tap(engine::Button* button);
    static engine::Routine PassResultScreen(AutoplayBot* self, bool won);

    bool LevelToPlay() const;
    void BeginLevel(LevelController* level);
    static Crane LevelCrane();
    Aim TakeAim(ClawController* claw) const;
    bool Steering(ClawController* claw, const Aim& aim, float steered);
    int CountCatch();  // the toys through the chute before this catch
    void ReportUnfinishedCycle(ClawController* claw);
    bool StillFalling(int before, float watched) const;
    void CountHeld(int before);
    LevelResult ReportLevel();
    bool AllLevelsPlayed();

    void Emit(const std::string& line);
    void OnLevelEnded(bool won);
    void WatchLevel(LevelController* level);
    bool ChooseTarget(ClawController* claw, Target& target) const;
    bool Reachable(ClawController* claw, const engine::Vector3& p) const;
    engine::Vector3 PitMiddle(ClawController* claw) const;
    // Sets the joystick towards the target; true once the claw is over it.
    bool SteerTowards(ClawController* claw, const engine::Vector3& goal);
    void CentreStick(ClawController* claw);
    void Press(CatchToyButton* button, bool down);

    engine::EventToken levelEndToken = 0;
    engine::EventToken toyCaughtToken = 0;
    engine::Ref<LevelController> watchedLevel;
    bool lastWon = false;
    int toysThroughCollector = 0;
    int heldThisLevel = 0;
    int catchesThisLevel = 0;
    int movesAtStart = 0;
    std::set<uint64_t> stuckThisLevel;  // the stuck toys' collider sequence numbers
    bool finished = false;
    // What the rewards took and gave, for the economy's line at the end.
    int coinsAtStart = 0, diamondsAtStart = 0;
    int coinsSpent = 0, diamondsSpent = 0;
    int continuesTaken = 0, goldenClaws = 0;
    int firstSetAt = 0;  // level ends played when the first set was complete; 0 not yet
};
