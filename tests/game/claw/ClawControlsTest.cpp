/*
 * Drives the catch and rotate buttons, the two levers, the prop rope's keys, the toy highlight and
 * the claw's marker by calling their handlers, feeding keys or moving objects, then runs frames
 * and reads back transforms, colours and claw state. Each test starts the game first and builds
 * just the parts it needs; where there is a level it comes before the crane, and the crane comes
 * before anything that is handed the claw, the stick or the head. Waits run a little longer than
 * the animation they cover, so a check sees its end and not a moment within it.
 */
#include <cmath>

#include "CraneFixture.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Outline.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawMarker.h"
#include "game/claw/PropJoystickController.h"
#include "game/claw/RealJoystickController.h"
#include "game/claw/RopeLengthController.h"
#include "game/claw/RotateClawButton.h"
#include "game/claw/SelectionController.h"

using namespace engine;
using testing_support::CraneTest;

namespace {

const PointerEventData pointer{};

// Tilts are compared after the controller's own conversion, so limits on both sides of upright can
// be written as small signed angles such as 35 and -35.
float Signed(float degrees) { return PropJoystickController::Signed(degrees); }

class ClawControlsTest : public CraneTest {
protected:
    // The claw pointer is copied at the call, so the crane has to be made before the button.
    // Sinking takes 0.1 s and coming back 0.2 s; the waits of 0.15 s and 0.25 s in the tests are
    // chosen to outlast these two.
    CatchToyButton* MakeCatchButton() {
        auto* b = GameObject::Create("CatchButton")->AddComponent<CatchToyButton>();
        b->clawController = claw;
        b->buttonClickAnimationSpeed = 0.1f;
        b->buttonClickAnimationSpeedBack = 0.2f;
        return b;
    }
};

TEST_F(ClawControlsTest, TheCatchButtonAsksForACatchAndSinksThenReturnsOnRelease) {
    StartGame(0);
    MakeLevel();
    MakeCrane();
    CatchToyButton* button = MakeCatchButton();
    button->OnPointerDown(pointer);
    // No frame has run yet: the press itself locks the controls and takes the move.
    EXPECT_FALSE(claw->canMove);
    EXPECT_EQ(level->moveAmount, 2);
    engine->RunSeconds(0.15);
    EXPECT_NEAR(button->transform->LocalPosition().y, -0.2f, 1e-5);
    // A press while the cycle runs starts nothing, and the button stays up.
    button->OnPointerUp(pointer);
    // Only about 0.4 s of the cycle have passed after this wait. The claw is still busy, which is
    // what makes the next press one that must be refused.
    engine->RunSeconds(0.25);
    EXPECT_NEAR(button->transform->LocalPosition().y, 0.0f, 1e-5);
    button->OnPointerDown(pointer);
    engine->RunSeconds(0.15);
    EXPECT_NEAR(button->transform->LocalPosition().y, 0.0f, 1e-5);
    // Still 2, the count left by the first press: a refused press costs no move.
    EXPECT_EQ(level->moveAmount, 2);
}

// The cap is greyed exactly while a press would start nothing: during a
// cycle, and with the claw on the chute side of the toy marker.
TEST_F(ClawControlsTest, TheCatchButtonLooksUnavailableWhileACatchCannotStart) {
    StartGame(0);
    MakeLevel();
    MakeCrane();
    CatchToyButton* button = MakeCatchButton();
    auto* cap = GameObject::Create("Cap", button->transform)->AddComponent<MeshRenderer>();
    const Color red(1, 0.2f, 0.2f, 1);
    // Set before the button gets the renderer and before the first frame, so this is the colour
    // the cap must show whenever a catch can start.
    cap->material.baseColor = red;
    button->buttonRenderer = cap;
    engine->Frame();
    EXPECT_TRUE(button->LooksAvailable());
    EXPECT_EQ(cap->material.baseColor, red);

    button->OnPointerDown(pointer);
    engine->Frame();
    EXPECT_FALSE(button->LooksAvailable());
    EXPECT_EQ(cap->material.baseColor, button->unavailableColor);
    while (claw->IsCatching()) engine->Frame();
    // One more frame after the cycle ends, so the check does not depend on whether the button or
    // the claw is updated first.
    engine->Frame();
    EXPECT_EQ(cap->material.baseColor, red);

    // Steered onto the chute side of the marker (z 0): greyed, and a press there is refused.
    holder->transform->SetPosition({0, 5, -1});
    // Two frames after each move of the holder: the claw hangs from it and has to follow before
    // the button can judge where the claw is.
    engine->Frame();
    engine->Frame();
    EXPECT_FALSE(button->LooksAvailable());
    EXPECT_EQ(cap->material.baseColor, button->unavailableColor);
    button->OnPointerDown(pointer);
    EXPECT_FALSE(claw->IsCatching());
    // The move spent by the first catch is the only one gone; the refused press took none.
    EXPECT_EQ(level->moveAmount, 2);
    holder->transform->SetPosition({0, 5, 1});
    engine->Frame();
    engine->Frame();
    EXPECT_EQ(cap->material.baseColor, red);
}

TEST_F(ClawControlsTest, LeavingTheCatchButtonBringsItBackAndTheCatchStands) {
    StartGame(0);
    MakeLevel();
    MakeCrane();
    CatchToyButton* button = MakeCatchButton();
    button->OnPointerDown(pointer);
    // Half of the 0.1 s sinking time, so the pointer leaves while the button is still on its way
    // down and the return starts from a partial depth.
    engine->RunSeconds(0.05);
    button->OnPointerExit(pointer);
    engine->RunSeconds(0.25);
    EXPECT_NEAR(button->transform->LocalPosition().y, 0.0f, 1e-5);
    // Leaving the button takes back the animation but not the catch: the controls stay locked and
    // the move stays spent.
    EXPECT_FALSE(claw->canMove);
    EXPECT_EQ(level->moveAmount, 2);
}

TEST_F(ClawControlsTest, HoldingTheRotateButtonTurnsTheClawHeadByItsRateWhateverThePointerDoes) {
    StartGame(0);
    MakeCrane();
    auto* b = GameObject::Create("RotateButton")->AddComponent<RotateClawButton>();
    b->clawController = claw;
    b->buttonClickAnimationSpeed = 0.1f;
    b->buttonClickAnimationSpeedBack = 0.1f;
    b->rotateSpeed = 20.0f;
    b->OnPointerDown(pointer);
    engine->RunSeconds(1.0);
    b->OnPointerExit(pointer);  // the press is still held off the button
    engine->RunSeconds(1.0);
    b->OnPointerUp(pointer);
    // 20 degrees a second over the 2 s between press and release give 40; had the exit ended the
    // turn, this would read 20.
    EXPECT_NEAR(head->transform->LocalEulerAngles().y, 40.0f, 0.01);
    // No frame runs between the release and this check, so the button must have come up after the
    // exit already, while the head went on turning.
    EXPECT_NEAR(b->transform->LocalPosition().y, 0.0f, 1e-5);
    engine->RunSeconds(1.0);
    EXPECT_NEAR(head->transform->LocalEulerAngles().y, 40.0f, 0.01);
}

TEST_F(ClawControlsTest, TheLeverAtFullDeflectionStopsNearItsLimitsAndNeverTurnsUpright) {
    StartGame(0);
    MakeCrane();
    auto* lever = GameObject::Create("Lever")->transform;
    auto* prop = GameObject::Create("Prop")->AddComponent<PropJoystickController>();
    prop->joystick = stick;
    prop->propJoyStick = lever;
    prop->propJoystickSpeed = 100.0f;  // 2 degrees a tick
    prop->returnToStartPositionTime = 0.3f;
    stick->SetAxes(0.7f, 0.7f);
    // 3 s are 150 ticks, far more than 35 degrees need, so the lever has long been pressing
    // against its limits.
    engine->RunSeconds(3.0);
    const Vector3 e = lever->LocalEulerAngles();
    // The tolerance is one tick of 2 degrees, because under a held stick the lever may stand up to
    // a tick past the limit.
    EXPECT_NEAR(Signed(e.x), 35.0f, 2.0f);
    EXPECT_NEAR(Signed(e.z), -35.0f, 2.0f);
    // Tilting about x and z together can build up a twist about y; the lever must stay free of it.
    EXPECT_NEAR(Signed(e.y), 0.0f, 1e-3);
    // Released, the next tick takes back the overshoot and the lever stays
    // on its limit until told to return.
    stick->SetAxes(0, 0);
    engine->RunSeconds(0.5);
    // The tolerance drops from 2 degrees to 0.001: without input the lever rests on the limit
    // itself, not near it.
    EXPECT_NEAR(Signed(lever->LocalEulerAngles().x), 35.0f, 1e-3);
    EXPECT_NEAR(Signed(lever->LocalEulerAngles().z), -35.0f, 1e-3);
    prop->ReturnJoystick();
    engine->RunSeconds(0.5);
    EXPECT_NEAR(Signed(lever->LocalEulerAngles().x), 0.0f, 1e-2);
    EXPECT_NEAR(Signed(lever->LocalEulerAngles().z), 0.0f, 1e-2);
}

TEST_F(ClawControlsTest, RestartTweenStopsTheLeversReturn) {
    StartGame(0);
    MakeCrane();
    auto* lever = GameObject::Create("Lever")->transform;
    lever->SetLocalEulerAngles({20, 0, 0});
    auto* prop = GameObject::Create("Prop")->AddComponent<PropJoystickController>();
    prop->joystick = stick;
    prop->propJoyStick = lever;
    prop->returnToStartPositionTime = 1.0f;
    prop->ReturnJoystick();
    engine->RunSeconds(0.3);
    prop->RestartTween();
    const float stopped = Signed(lever->LocalEulerAngles().x);
    // Shows that the return was still under way when it was stopped. Had the lever already reached
    // 0, standing still afterwards would prove nothing.
    EXPECT_GT(stopped, 0.5f);
    engine->RunSeconds(1.0);
    EXPECT_NEAR(Signed(lever->LocalEulerAngles().x), stopped, 1e-3);
}

TEST_F(ClawControlsTest, TheDirectLeverFollowsTheJoystickAtOnce) {
    StartGame(0);
    MakeCrane();
    auto* real = GameObject::Create("Real")->AddComponent<RealJoystickController>();
    real->joystick = stick;
    real->joystickModificator = 20.0f;
    stick->SetAxes(0.5f, -0.8f);
    engine->Frame();
    const Vector3 e = real->transform->LocalEulerAngles();
    // The stick's second axis tilts about x with its own sign, -0.8 * 20 = -16, and the first
    // about z with the sign turned, -(0.5 * 20) = -10. One frame is enough, as no speed or limit
    // on the rate is involved.
    EXPECT_NEAR(Signed(e.x), -16.0f, 1e-3);
    EXPECT_NEAR(Signed(e.z), -10.0f, 1e-3);
    stick->SetAxes(0, 0);
    engine->Frame();
    EXPECT_NEAR(glm::length(real->transform->LocalEulerAngles()), 0.0f, 1e-3);
}

TEST_F(ClawControlsTest, KeysChangeThePropRopeAndTurnItsObject) {
    StartGame(0);
    MakeCrane();
    GameObject* prop = GameObject::Create("PropRope");
    auto* propRope = prop->AddComponent<Rope>();
    propRope->restLength = 2.0f;
    auto* propCursor = prop->AddComponent<RopeCursor>();
    propCursor->rope = propRope;
    auto* keys = prop->AddComponent<RopeLengthController>();
    keys->rope = propRope;
    keys->cursor = propCursor;
    // The steering keys belong to the claw: they leave the prop alone.
    for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) Input::FeedKey(k, true);
    engine->RunSeconds(0.5);
    for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) Input::FeedKey(k, false);
    EXPECT_FLOAT_EQ(propRope->RestLength(), 2.0f);
    EXPECT_NEAR(prop->transform->LocalEulerAngles().y, 0.0f, 1e-3);
    Input::FeedKey(KeyCode::I, true);
    engine->RunSeconds(0.5);
    Input::FeedKey(KeyCode::I, false);
    EXPECT_NEAR(propRope->RestLength(), 1.5f, 0.02);
    Input::FeedKey(KeyCode::K, true);
    Input::FeedKey(KeyCode::J, true);
    engine->RunSeconds(1.0);
    // Just K is released. J stays down on purpose, so that L below meets it.
    Input::FeedKey(KeyCode::K, false);
    // K lengthens at the same rate, 1.5 + 1.0 = 2.5, while J turns the object by 15 degrees in the
    // same second.
    EXPECT_NEAR(propRope->RestLength(), 2.5f, 0.04);
    EXPECT_NEAR(prop->transform->LocalEulerAngles().y, 15.0f, 0.3);
    Input::FeedKey(KeyCode::L, true);  // J and L together cancel
    engine->RunSeconds(1.0);
    EXPECT_NEAR(prop->transform->LocalEulerAngles().y, 15.0f, 0.3);
    EXPECT_FLOAT_EQ(claw->startRopeLength, 1.0f);  // the claw's own rope is not involved
    EXPECT_FLOAT_EQ(rope->RestLength(), 1.0f);
}

class SelectionTest : public CraneTest {
protected:
    GameObject* MakeTarget(Vector3 at, const std::string& tag, bool outline) {
        GameObject* g = GameObject::Create("Target");
        g->tag = tag;
        g->transform->SetPosition(at);
        g->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        // The outline starts switched off, so a lit target can only have been lit by the
        // selection.
        if (outline) g->AddComponent<Outline>()->SetEnabled(false);
        return g;
    }
    // Needs a target made with an outline; the result of the lookup is used without a check.
    bool Lit(GameObject* g) { return g->GetComponent<Outline>()->IsEnabled(); }
};

TEST_F(SelectionTest, TheToyBelowIsHighlightedUntilItLeavesTheRay) {
    StartGame(0);
    auto* selector = GameObject::Create("Selector")->AddComponent<SelectionController>();
    selector->transform->SetPosition({0, 5, 0});
    GameObject* toy = MakeTarget({0, 1, 0}, "Toy", true);
    // The rock has an outline too and differs from the toy in its tag, so if it stays dark that is
    // because of the tag and not for want of something to light.
    GameObject* rock = MakeTarget({2, 1, 0}, "Untagged", true);
    engine->RunFrames(2);
    EXPECT_TRUE(Lit(toy));
    EXPECT_EQ(selector->_selection.Get(), toy->transform);
    selector->transform->SetPosition({2, 5, 0});
    engine->Frame();
    EXPECT_FALSE(Lit(toy));
    EXPECT_FALSE(Lit(rock));
    // The ray now meets the rock, and the old selection is cleared rather than kept until another
    // toy is found.
    EXPECT_FALSE(selector->_selection);
}

// While the toy stays below, its highlight stays on: put out by something
// else, it is back the next frame.
TEST_F(SelectionTest, AToyStayingBelowGetsItsHighlightBack) {
    StartGame(0);
    auto* selector = GameObject::Create("Selector")->AddComponent<SelectionController>();
    selector->transform->SetPosition({0, 5, 0});
    GameObject* toy = MakeTarget({0, 1, 0}, "Toy", true);
    engine->RunFrames(3);
    ASSERT_TRUE(Lit(toy));
    // Stands for any other code that puts the outline out. The selected toy does not change here,
    // so lighting it just when the selection changes would leave it dark.
    toy->GetComponent<Outline>()->SetEnabled(false);
    engine->Frame();
    EXPECT_TRUE(Lit(toy));
    EXPECT_EQ(selector->_selection.Get(), toy->transform);
}

TEST_F(SelectionTest, AToyWithoutOutlineIsStillSelected) {
    StartGame(0);
    auto* selector = GameObject::Create("Selector")->AddComponent<SelectionController>();
    selector->transform->SetPosition({0, 5, 0});
    GameObject* toy = MakeTarget({0, 1, 0}, "Toy", false);
    engine->RunFrames(2);
    EXPECT_EQ(selector->_selection.Get(), toy->transform);
    // The missing outline must be passed over quietly, without an error in the log.
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// Under a claw, the toy lit is the one the claw's marker lies on, also where
// a ray of the selection's own saw something else: a trigger volume above
// the toy, or a toy just under the claw's fingers.
TEST_F(SelectionTest, UnderAClawTheToyLitIsTheOneTheMarkerLiesOn) {
    StartGame(0);
    MakeLevel();
    MakeCrane();
    // Being a child of the claw's head is what sets this selector apart from the free-standing
    // ones in the tests above.
    auto* selector = GameObject::Create("Selection", head->transform)->AddComponent<SelectionController>();
    GameObject* spot = GameObject::Create("Marker");
    spot->AddComponent<MeshRenderer>();
    auto* marker = spot->AddComponent<ClawMarker>();
    marker->clawController = claw;
    engine->Frame();
    struct Case {
        const char* what;
        float toyY;       // the toy's middle; a box 0.5 high
        bool triggerAbove;
    };
    // The head's height is read here, after the frame above. The second toy's middle is 0.6 below
    // the head and half its height is 0.25, so its top is just 0.35 below the head.
    const Case cases[] = {
        {"a trigger volume above the toy", 1.0f, true},
        {"a toy just under the fingers", head->transform->Position().y - 0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 under(head->transform->Position().x, c.toyY, head->transform->Position().z);
        GameObject* toy = MakeTarget(under, "Toy", true);
        GameObject* volume = nullptr;
        if (c.triggerAbove) {
            // For the toy at 1.0 the volume's middle is at 2.2, so it spans 1.95 to 2.45, clear of
            // the toy's top at 1.25 and right in the way of a ray from the claw.
            volume = MakeTarget(under + Vector3(0, 1.2f, 0), "Untagged", false);
            volume->GetComponent<BoxCollider>()->isTrigger = true;
        }
        engine->RunFrames(2);
        EXPECT_EQ(selector->_selection.Get(), toy->transform);
        EXPECT_TRUE(Lit(toy));
        // The marker lies on the toy's top, half of 0.5 above its middle: 1.25 plus the lift in
        // the first case. On the volume it would be at 2.45 plus the lift.
        EXPECT_NEAR(spot->transform->Position().y, c.toyY + 0.25f + marker->lift, 1e-3);
        Object::Destroy(toy);
        if (volume) Object::Destroy(volume);
        // Lets the destroyed objects go before the next case puts its toy in the same column under
        // the claw.
        engine->Frame();
    }
}

// The spot lies on what is straight below the claw, past its own fingers,
// follows the claw, and is hidden while a catch runs.
TEST_F(ClawControlsTest, TheClawMarkerLiesOnWhatIsBelowTheClawAndFollowsIt) {
    StartGame(0);
    MakeLevel();
    MakeCrane();
    GameObject* floor = GameObject::Create("Floor");
    // A box 1 high with its middle at -0.5 has its top at 0, so on the floor the marker's height
    // is the lift alone.
    floor->transform->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    GameObject* finger = GameObject::Create("Finger", head->transform);
    // The finger is part of the claw and lies right in the line down from the head, so a plain
    // first hit would stop at it.
    finger->transform->SetLocalPosition({0, -0.4f, 0});
    finger->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    GameObject* box = MakeToy({1, 0.5f, 2}, false, "Toy", "Box");
    // Middle 0.5 and height 1 put the top at 1.0. The box reaches from 0.7 to 1.3 in x, so it is
    // not under the claw at x 0 until the holder is moved.
    box->GetComponent<BoxCollider>()->size = {0.6f, 1.0f, 0.6f};
    GameObject* spot = GameObject::Create("Marker");
    auto* mesh = spot->AddComponent<MeshRenderer>();
    auto* marker = spot->AddComponent<ClawMarker>();
    marker->clawController = claw;
    engine->Frame();
    const float lift = marker->lift;
    EXPECT_TRUE(mesh->IsEnabled());
    EXPECT_NEAR(spot->transform->Position().x, 0.0f, 1e-4);
    EXPECT_NEAR(spot->transform->Position().y, lift, 1e-4);  // on the floor, not on the finger
    EXPECT_NEAR(spot->transform->Position().z, 2.0f, 1e-4);

    holder->transform->SetPosition({1, 5, 2});  // the claw hangs under it
    engine->RunFrames(3);
    // The checks below are about the marker, so the hanging head must first be shown to have
    // reached the holder's new place.
    ASSERT_NEAR(head->transform->Position().x, 1.0f, 1e-3);
    EXPECT_NEAR(spot->transform->Position().x, head->transform->Position().x, 1e-4);
    EXPECT_NEAR(spot->transform->Position().y, 1.0f + lift, 1e-4);  // on top of the box

    claw->CatchToy();
    engine->Frame();
    EXPECT_FALSE(mesh->IsEnabled());
}

}  // namespace
