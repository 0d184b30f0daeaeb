#pragma once
// The coin-operated machine's one manager: coins, keys and on-screen buttons,
// the gantry inside its limits, the prop joystick, and the drop cycle with its
// weak grip and open routine.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace clawmachine {

class PrizeCatcherDetector_ClawMachine;

class Manager_ClawMovement : public engine::Component {
public:
    // Player Settings
    bool freePlay = true;
    // The machine's own coins, used only where no save system holds the
    // player's wallet (a machine standing alone); see Coins().
    int playerCoins = 10;
    // UI Settings
    engine::Ref<engine::Text> coinsTextLabel;
    engine::Ref<engine::GameObject> UI_OutOfCoinsPopup;
    // Optional parts of the panel: the free-coins button (shown only while
    // the offer stands) and the line that says when it comes back.
    engine::Ref<engine::GameObject> UI_FreeCoinsButton;
    engine::Ref<engine::Text> UI_FreeCoinsText;
    // Claw Settings
    engine::Ref<engine::Transform> clawHolder;
    float movementSpeed = 1;
    float dropSpeed = 1;
    int failRate = 0;  // weak grips in ninths, 0..10
    float LimitY = 2.074f;
    bool shouldReturnHomeAutomatically = false;
    engine::Ref<engine::Animation> clawHeadAnimation;
    // Claw Movement Boundary Limits
    float clawHeadSizeX = 0.3f;
    float clawHeadSizeZ = 0.13f;
    engine::Ref<engine::Transform> clawBoundaryX_Left;
    engine::Ref<engine::Transform> clawBoundaryX_Right;
    engine::Ref<engine::Transform> clawBoundaryZ_Back;
    engine::Ref<engine::Transform> clawBoundaryZ_Forward;
    // Ovverhead Motor Settings
    engine::Ref<engine::Transform> topMainMotor;
    engine::Ref<engine::Transform> overHeadMotorRailSystem;
    // Prop Joystick Box
    engine::Ref<engine::Transform> propJoyStick;
    float propJoystickSpeed = 2;
    // Misc Settings
    engine::Ref<PrizeCatcherDetector_ClawMachine> prizeCatcherDetector;

    // Run-time state.
    bool UI_ClawButtonUp = false;
    bool UI_ClawButtonDown = false;
    bool UI_ClawButtonLeft = false;
    bool UI_ClawButtonRight = false;
    bool canMove = true;
    bool stopMovement = false;
    engine::Vector3 clawHomePosition{0, 0, 0};
    engine::Vector3 clawDropFromPosition{0, 0, 0};
    engine::Vector3 topMainMotorHomePosition{0, 0, 0};
    engine::Vector3 overHeadMotorRailSystemHomePosition{0, 0, 0};
    float boundaryX_Left = 0;
    float boundaryX_Right = 0;
    float boundaryZ_Back = 0;
    float boundaryZ_Forward = 0;
    bool isDroppingBall = false;
    // One drop cycle's return home.
    float startTime = 0;
    float journeyLength = 0;
    // How many drop cycles have run to their end (for tools and the bot).
    int finishedDrops = 0;

    // Moments the machine's sound follows.
    engine::Event<> OnClawOpened;
    engine::Event<> OnClawClosed;
    engine::Event<> OnCoinInserted;
    engine::Event<int> OnPrizePaid;

    // The coins: the player's stored wallet when a save system holds one
    // (shared with the crane game), else this machine's own `playerCoins`.
    // Only one of the two is ever read or changed.
    int Coins() const;
    void AddCoins(int amount);
    bool SpendCoin();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Bound to the on-screen buttons.
    void UI_DropClawButton();
    void UI_OpenClawButton();
    void UI_MoveClawUp() { UI_ClawButtonUp = true; }
    void UI_MoveClawUp_Off() { UI_ClawButtonUp = false; }
    void UI_MoveClawDown() { UI_ClawButtonDown = true; }
    void UI_MoveClawDown_Off() { UI_ClawButtonDown = false; }
    void UI_MoveClawLeft() { UI_ClawButtonLeft = true; }
    void UI_MoveClawLeft_Off() { UI_ClawButtonLeft = false; }
    void UI_MoveClawRight() { UI_ClawButtonRight = true; }
    void UI_MoveClawRight_Off() { UI_ClawButtonRight = false; }
    void UI_OutOfCoinsPopup_PurchaseMore();
    void UI_OutOfCoinsPopup_Close();

    void dropClawButtonInput();
    void openClawButtonInput();
    void clawMoveUp();
    void clawMoveDown();
    void clawMoveLeft();
    void clawMoveRight();
    void OpenClaw();
    void CloseClaw();
    bool IsClawAbovePrizeCatcher() const;

    static engine::Routine dropClaw(Manager_ClawMovement* self);
    static engine::Routine WeakClaws(Manager_ClawMovement* self);
    static engine::Routine DropBall(Manager_ClawMovement* self);

    // One step of the return home: the share of the remaining way to cover in a
    // step of dt seconds when a step of 1/60 s covers share c.
    static float ReturnStepShare(float c, float dt);

private:
    void ShowOutOfCoins();
    bool FreeCoinsOffered() const;
    void PlayBackwards(const std::string& clip);
    static engine::Routine Rise(Manager_ClawMovement* self);
    static engine::Routine ReturnHome(Manager_ClawMovement* self);
    void FinishCycle();

    // A press of O or P seen in a frame, kept for the next physics tick: a
    // tap that goes down and up between two ticks still counts.
    bool openPressed = false;
    bool dropPressed = false;
};

}  // namespace clawmachine
