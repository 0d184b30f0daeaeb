#include "game/clawmachine/Autoplay_ClawMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/Animation.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/clawmachine/Item_ClawMachine.h"
#include "game/clawmachine/Manager_ClawMovement.h"
#include "game/clawmachine/PrizeCatcherDetector_ClawMachine.h"

namespace clawmachine {

using engine::NextFixedStep;
using engine::Routine;
using engine::RoutineHandle;
using engine::Vector2;
using engine::Vector3;
using engine::WaitForFixedSeconds;

namespace {
constexpr float SteerTolerance = 0.03f;
constexpr float SteerTimeout = 8.0f;    // seconds; the far corner is under three away
constexpr float CycleTimeout = 30.0f;   // a drop cycle with the return home stays well inside it
constexpr float PayoutWait = 2.5f;      // a released prize reaches the chute's floor in about one
constexpr float HeldReach = 0.35f;      // a prize this close under the claw head, off the floor, is held

constexpr float ChuteClearance = 0.4f;  // the claw's sensor reaches the detector from closer than this

Vector2 Flat(const Vector3& p) { return {p.x, p.z}; }

bool NearChute(const Manager_ClawMovement& m, Vector2 at) {
    if (!m.prizeCatcherDetector) return false;
    const Vector2 d = at - Flat(m.prizeCatcherDetector->transform->Position());
    return std::max(std::abs(d.x), std::abs(d.y)) < ChuteClearance;
}
}  // namespace

bool Autoplay_ClawMachine::AttachIfMachine(int plays) {
    auto* m = engine::Engine::Current().FindObjectOfType<Manager_ClawMovement>();
    if (!m) return false;
    auto* bot = engine::GameObject::Create("Autoplay")->AddComponent<Autoplay_ClawMachine>();
    bot->plays = plays;
    bot->manager = m;
    return true;
}

void Autoplay_ClawMachine::Start() {
    if (!manager) manager = engine::Engine::Current().FindObjectOfType<Manager_ClawMovement>();
    CLAW_REQUIRE(manager).OnPrizePaid.Subscribe(this, [this](int) { ++prizesPaid; });
    StartCoroutine(Run(this));
}

void Autoplay_ClawMachine::OnDisable() {
    if (manager) ReleaseButtons();
}

std::string Autoplay_ClawMachine::PlayLine(int play, int coins, int balance) {
    return "play " + std::to_string(play) + ": +" + std::to_string(coins) + " coins (coins " + std::to_string(balance) + ")";
}

std::string Autoplay_ClawMachine::SummaryLine(int plays, int prizes, int coins) {
    return std::to_string(plays) + " plays: " + std::to_string(prizes) + " prizes, +" + std::to_string(coins) + " coins";
}

// The bot acts in physics ticks only, as the machine moves: waiting on a
// routine by its end would resume it at the next frame, a different number of
// ticks later at each frame rate, and the plays would differ with it.
Routine Autoplay_ClawMachine::Run(Autoplay_ClawMachine* self) {
    co_await WaitForFixedSeconds{1.0f};  // let the heap settle
    for (int n = 1; n <= self->plays; ++n) {
        const RoutineHandle play = self->StartCoroutine(Play(self, n));
        while (play->IsRunning()) co_await NextFixedStep{};
    }
    if (self->coinsLent > 0) {
        Manager_ClawMovement& m = self->manager.Required(self, "manager");
        const int back = std::min(self->coinsLent, m.Coins());
        m.AddCoins(-back);
        self->Print("autoplay: " + std::to_string(back) + " lent coins taken back (coins " + std::to_string(m.Coins()) + ")");
    }
    self->Print(SummaryLine(self->playsDone, self->prizesWon, self->coinsWon));
    self->finished = true;
    if (self->quitWhenDone) engine::Engine::Current().RequestQuit();
}

Routine Autoplay_ClawMachine::Play(Autoplay_ClawMachine* self, int number) {
    Manager_ClawMovement* m = &self->manager.Required(self, "manager");
    // Plain frame loops: a lambda temporary inside co_await is freed twice by GCC 12.
    while (!m->canMove) co_await NextFixedStep{};
    bool arrived = false;
    if (Item_ClawMachine* target = self->PickPrize()) {
        const RoutineHandle steer = self->StartCoroutine(SteerTo(self, Flat(target->transform->Position()), &arrived));
        while (steer->IsRunning()) co_await NextFixedStep{};
    }

    const int prizesBefore = self->prizesPaid;  // the heap refills, so prizes are counted as paid
    const int dropsBefore = m->finishedDrops;
    m->UI_DropClawButton();
    if (m->canMove && m->UI_OutOfCoinsPopup && m->UI_OutOfCoinsPopup->ActiveSelf()) {
        // Refused for lack of coins: top up through the panel, as a player would.
        m->UI_OutOfCoinsPopup_PurchaseMore();
        if (m->UI_OutOfCoinsPopup->ActiveSelf()) {
            // No free coins this hour: the run borrows its coins and gives them
            // back at its end, so a bot run never fills a player's wallet.
            m->UI_OutOfCoinsPopup_Close();
            m->AddCoins(LoanCoins);
            self->coinsLent += LoanCoins;
            self->Print("autoplay: out of coins, " + std::to_string(LoanCoins) + " lent to the run");
        }
        m->UI_DropClawButton();
    }
    const int coinsAfterDrop = m->Coins();
    const double started = engine::Time::GameTime();
    const Vector2 droppedAt = Flat(m->clawHolder.Required(m, "clawHolder").Position());
    // Above the chute the request only opens the claw: no cycle to wait for.
    const bool dropped = !m->canMove;
    bool stopped = m->stopMovement;
    while (dropped && m->finishedDrops == dropsBefore && engine::Time::GameTime() - started < CycleTimeout) {
        stopped = stopped || m->stopMovement;
        co_await NextFixedStep{};
    }
    if (dropped && stopped) self->blockedSpots.push_back(droppedAt);

    if (self->HeldPrize()) {
        const Vector2 chute = Flat(m->prizeCatcherDetector.Required(m, "prizeCatcherDetector").transform->Position());
        const RoutineHandle steer = self->StartCoroutine(SteerTo(self, chute, &arrived));
        while (steer->IsRunning()) co_await NextFixedStep{};
        m->UI_OpenClawButton();
        co_await WaitForFixedSeconds{PayoutWait};
    }
    const int won = m->Coins() - coinsAfterDrop;
    const int prizes = self->prizesPaid - prizesBefore;
    ++self->playsDone;
    self->prizesWon += prizes;
    self->coinsWon += won;
    self->Print(PlayLine(number, won, m->Coins()));
}

Routine Autoplay_ClawMachine::SteerTo(Autoplay_ClawMachine* self, Vector2 target, bool* arrived) {
    const double started = engine::Time::GameTime();
    *arrived = false;
    // The gantry moves in physics ticks: looked at after each one, the claw
    // stops at the same spot whatever the frame rate.
    while (engine::Time::GameTime() - started < SteerTimeout) {
        if (!self->StepTowards(target)) {
            *arrived = true;
            break;
        }
        co_await engine::NextFixedStep{};
    }
    self->ReleaseButtons();
}

// Holds the buttons that lead towards the target (clamped to the gantry's
// limits); false once nothing is left to hold.
bool Autoplay_ClawMachine::StepTowards(Vector2 target) {
    Manager_ClawMovement& m = CLAW_REQUIRE(manager);
    target.x = std::clamp(target.x, m.boundaryX_Left, m.boundaryX_Right);
    target.y = std::clamp(target.y, m.boundaryZ_Forward, m.boundaryZ_Back);
    const Vector2 at = Flat(m.clawHolder.Required(&m, "clawHolder").Position());
    const bool right = target.x - at.x > SteerTolerance, left = at.x - target.x > SteerTolerance;
    const bool up = target.y - at.y > SteerTolerance, down = at.y - target.y > SteerTolerance;
    right ? m.UI_MoveClawRight() : m.UI_MoveClawRight_Off();
    left ? m.UI_MoveClawLeft() : m.UI_MoveClawLeft_Off();
    up ? m.UI_MoveClawUp() : m.UI_MoveClawUp_Off();
    down ? m.UI_MoveClawDown() : m.UI_MoveClawDown_Off();
    return right || left || up || down;
}

void Autoplay_ClawMachine::Print(const std::string& line) const {
    if (!printLines) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Autoplay_ClawMachine::ReleaseButtons() {
    manager->UI_MoveClawUp_Off();
    manager->UI_MoveClawDown_Off();
    manager->UI_MoveClawLeft_Off();
    manager->UI_MoveClawRight_Off();
}

bool Autoplay_ClawMachine::NearBlockedSpot(Vector2 at) const {
    return std::any_of(blockedSpots.begin(), blockedSpots.end(),
                       [at](Vector2 spot) { return glm::distance(spot, at) < blockedRadius; });
}

// The prize nearest the claw among those it can reach, that lie outside the
// chute and away from every spot where a drop was stopped; when every prize
// is near such a spot, the nearest of them after all.
Item_ClawMachine* Autoplay_ClawMachine::PickPrize() const {
    Manager_ClawMovement& m = *manager;
    const Vector2 at = Flat(m.clawHolder->Position());
    Item_ClawMachine* best = nullptr;
    float bestDistance = 0;
    bool bestBlocked = true;
    for (auto* item : engine::Engine::Current().FindObjectsOfType<Item_ClawMachine>()) {
        const Vector3 p = item->transform->Position();
        if (p.x < m.boundaryX_Left - 0.1f || p.x > m.boundaryX_Right + 0.1f) continue;
        if (p.z < m.boundaryZ_Forward - 0.1f || p.z > m.boundaryZ_Back + 0.1f) continue;
        if (p.y < m.LimitY - 1.5f) continue;  // fallen out of the pit
        if (NearChute(m, {std::clamp(p.x, m.boundaryX_Left, m.boundaryX_Right),
                          std::clamp(p.z, m.boundaryZ_Forward, m.boundaryZ_Back)}))
            continue;  // a drop there would only open the claw over the chute
        const Vector2 aim(std::clamp(p.x, m.boundaryX_Left, m.boundaryX_Right),
                          std::clamp(p.z, m.boundaryZ_Forward, m.boundaryZ_Back));
        const bool blocked = NearBlockedSpot(aim);
        const float d = glm::distance(Flat(p), at);
        if (!best || (bestBlocked && !blocked) || (blocked == bestBlocked && d < bestDistance))
            best = item, bestDistance = d, bestBlocked = blocked;
    }
    return best;
}

Item_ClawMachine* Autoplay_ClawMachine::HeldPrize() const {
    Manager_ClawMovement& m = *manager;
    if (!m.clawHeadAnimation) return nullptr;
    const Vector3 head = m.clawHeadAnimation->transform->Position();
    for (auto* item : engine::Engine::Current().FindObjectsOfType<Item_ClawMachine>()) {
        const Vector3 p = item->transform->Position();
        const float below = head.y - p.y;
        if (below > 0 && below < 0.7f && glm::distance(Flat(p), Flat(head)) < HeldReach) return item;
    }
    return nullptr;
}

int Autoplay_ClawMachine::PrizeCount() const {
    int n = 0;
    for (auto* item : engine::Engine::Current().FindObjectsOfType<Item_ClawMachine>())
        if (!item->gameObject->IsDestroyPending()) ++n;
    return n;
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::Autoplay_ClawMachine, "Autoplay_ClawMachine") {
    t.Field("plays", &Autoplay_ClawMachine::plays);
    t.Field("quitWhenDone", &Autoplay_ClawMachine::quitWhenDone);
    t.Field("printLines", &Autoplay_ClawMachine::printLines);
    t.Field("manager", &Autoplay_ClawMachine::manager);
}

}  // namespace clawmachine
