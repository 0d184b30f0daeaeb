#pragma once
// The machine's bot: steers over a prize, drops, brings what it holds to the
// chute and opens. Prints one line per play and a summary, then asks the
// engine to quit. Tools read these lines; keep their form.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace clawmachine {

class Manager_ClawMovement;
class Item_ClawMachine;

class Autoplay_ClawMachine : public engine::Component {
public:
    int plays = 5;
    bool quitWhenDone = true;
    bool printLines = true;
    engine::Ref<Manager_ClawMovement> manager;

    // Totals so far.
    int playsDone = 0;
    int prizesWon = 0;
    int coinsWon = 0;
    int coinsLent = 0;
    int prizesPaid = 0;  // borrowed when the wallet is empty and no free coins are offered
    bool finished = false;
    // Where drops were stopped by the wall sensor: prizes near them are left
    // alone, so the bot does not spend play after play on the same corner.
    std::vector<engine::Vector2> blockedSpots;
    static constexpr float blockedRadius = 0.3f;
    static constexpr int LoanCoins = 10;

    // Adds the bot to the loaded scene when it holds a machine; false otherwise.
    static bool AttachIfMachine(int plays);

    void Start() override;
    void OnDisable() override;

    static std::string PlayLine(int play, int coins, int balance);
    static std::string SummaryLine(int plays, int prizes, int coins);

private:
    static engine::Routine Run(Autoplay_ClawMachine* self);
    static engine::Routine Play(Autoplay_ClawMachine* self, int number);
    // Holds the direction buttons towards (x, z) until there or stuck; true when there.
    static engine::Routine SteerTo(Autoplay_ClawMachine* self, engine::Vector2 target, bool* arrived);
    bool StepTowards(engine::Vector2 target);
    void ReleaseButtons();
    void Print(const std::string& line) const;
    Item_ClawMachine* PickPrize() const;
    bool NearBlockedSpot(engine::Vector2 at) const;
    Item_ClawMachine* HeldPrize() const;
    int PrizeCount() const;
};

}  // namespace clawmachine
