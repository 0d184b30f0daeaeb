/*
 * Loads the shipped claw machine scene in a test engine and checks what the player sees: the
 * layout at five screen sizes, the price tag, the prompt, the key line and the win banner. A test
 * first calls the fixture's Load, which hands back the claw's manager, then steers the claw, feeds
 * input or attaches the autoplay bot, steps the engine and reads the UI by path below MachineUI.
 * The screen size has to be set before Load, and the fixture puts it back afterwards because it
 * outlives a test.
 */
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/Autoplay_ClawMachine.h"
#include "game/clawmachine/Item_ClawMachine.h"
#include "game/clawmachine/MachineHud_ClawMachine.h"
#include "game/clawmachine/Manager_ClawMovement.h"
#include "game/clawmachine/PrizeShelf_ClawMachine.h"
#include "game/core/Wallet.h"

using namespace engine;
using clawmachine::MachineHud_ClawMachine;
using clawmachine::Manager_ClawMovement;

namespace {

class MachineLayoutTest : public testing_support::EngineTest {
protected:
    // Screen's size is static, so without this reset a size from the table would carry over into
    // the next test.
    void TearDown() override {
        Screen::SetSize(720, 1280);
        EngineTest::TearDown();
    }
    // Finds the scene by its file name, so its place in the build list may change. Load errors are
    // reported as failures without stopping here, and the result can be null, which is why callers
    // assert on it. The frame run at the end means that callers read a UI that has been through an
    // update.
    Manager_ClawMovement* Load() {
        auto& list = engine->System<ContentSystem>().BuildScenes();
        int index = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].find("ClawMachine.scene.json") != std::string::npos) index = static_cast<int>(i);
        for (auto& e : SceneManager::LoadSceneNow(index)) ADD_FAILURE() << e.Message();
        engine->Frame();
        return engine->FindObjectOfType<Manager_ClawMovement>();
    }
    // Needs a loaded machine scene: the root object is used without a null check. A path that is
    // missing below MachineUI gives null.
    GameObject* Ui(const std::string& path) {
        Transform* t = GameObject::Find("ClawMachine")->transform->Find("MachineUI/" + path);
        return t ? t->gameObject : nullptr;
    }
    // A missing part is reported as a failure and yields an empty rect, so the test goes on and
    // can name other missing parts too. A part that exists must carry a RectTransform.
    Rect RectOf(const std::string& path) {
        GameObject* g = Ui(path);
        if (!g) ADD_FAILURE() << "no " << path;
        return g ? g->GetComponent<RectTransform>()->WorldRect() : Rect{};
    }
};

// The comparisons are strict, so parts that share an edge don't overlap: with a from 0 to 10 and b
// starting at 10, 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Half a pixel of slack per side absorbs rounding in the layout: an inner left edge at -0.4 passes
// against 0, one at -0.6 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

struct Size {
    int width, height;
    bool cssPixels;  // a phone page's size in CSS pixels, where a finger needs 44
};

// Joins the scene fixture with a Size parameter; the test body below runs once for each entry of
// the table.
class ScreenTable : public MachineLayoutTest, public ::testing::WithParamInterface<Size> {};

// From 9:16 to 9:21: the top bar's three parts, the deck's buttons and the
// prompt keep apart and on the screen, every control is big enough for a
// finger, and every prize and the claw show between the top bar and the deck.
TEST_P(ScreenTable, TheMachinesScreenKeepsItsPartsApartAndThePitInView) {
    const Size s = GetParam();
    // Set before loading, so the scene starts up at this size.
    Screen::SetSize(s.width, s.height);
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    engine->RunSeconds(1.0);
    const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};

    const std::vector<std::string> bar = {"TopBar/BackButton", "TopBar/Title", "TopBar/CoinBox"};
    const std::vector<std::string> deck = {"ControlDeck/ButtonUp", "ControlDeck/ButtonDown", "ControlDeck/ButtonLeft",
                                           "ControlDeck/ButtonRight", "ControlDeck/DropButton", "ControlDeck/OpenButton"};
    // Ten parts in all: three of the bar, six of the deck and the prompt. The containers TopBar
    // and ControlDeck are left out, since they would overlap their own children.
    std::vector<std::string> all = bar;
    all.insert(all.end(), deck.begin(), deck.end());
    all.push_back("Prompt");
    for (size_t i = 0; i < all.size(); ++i) {
        const Rect a = RectOf(all[i]);
        EXPECT_TRUE(Inside(a, screen)) << all[i] << " leaves the screen";
        // Starting at i + 1 compares each pair once and no part with itself: 45 pairs for ten
        // parts.
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(Overlap(a, RectOf(all[j]))) << all[i] << " and " << all[j];
    }
    // The title's letters fit its box (a bold capital is under 0.72 em wide).
    const Text* title = Ui("TopBar/Title")->GetComponent<Text>();
    // An upper bound for the text's width: five letters at a font size of 40 need at most 0.72 *
    // 40 * 5 = 144 pixels. It counts bytes, so it suits a plain ASCII title.
    EXPECT_LE(0.72f * title->PixelFontSize() * static_cast<float>(title->text.size()), RectOf("TopBar/Title").width);
    // The 44 limit is in CSS pixels and says nothing about the two sizes given in device pixels.
    // For deck buttons the shorter side counts.
    if (s.cssPixels) {
        for (const std::string& path : deck) {
            const Rect r = RectOf(path);
            EXPECT_GE(std::min(r.width, r.height), 44.0f) << path;
        }
        EXPECT_GE(RectOf("TopBar/BackButton").height, 44.0f);
    }

    // Screen y grows upward and a rect's y is its lower edge. The free band therefore runs from
    // the deck's upper edge, y + height, to the top bar's lower edge, y.
    const float top = RectOf("TopBar").y, bottom = RectOf("ControlDeck").y + RectOf("ControlDeck").height;
    Camera* camera = Camera::Main();
    auto inView = [&](Vector3 world, const std::string& what) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        // A positive z means in front of the camera; a point behind it could still project to
        // coordinates within the screen.
        EXPECT_GT(p.z, 0) << what;
        EXPECT_GT(p.x, 0) << what;
        EXPECT_LT(p.x, s.width) << what;
        EXPECT_GT(p.y, bottom) << what << " is under the deck";
        EXPECT_LT(p.y, top) << what << " is under the top bar";
    };
    auto prizes = engine->FindObjectsOfType<clawmachine::Item_ClawMachine>();
    // Without a minimum, a scene with no prizes would pass the loop below unchecked.
    ASSERT_GE(prizes.size(), 8u);
    for (auto* prize : prizes) inView(prize->transform->Position(), prize->gameObject->name);
    inView(m->clawHolder->Position(), "the claw");
}

// The names come out as 720x1280 and so on. They must be unique within the suite, so a second
// entry with the same width and height would clash.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenTable,
                         ::testing::Values(Size{720, 1280, false}, Size{360, 640, true}, Size{390, 844, true},
                                           Size{412, 915, true}, Size{1080, 2520, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The one price tag stands over the prize nearest the claw and shows its worth;
// steered to another prize, the claw takes the tag along.
TEST_F(MachineLayoutTest, ThePriceTagFollowsThePrizeNearestTheClaw) {
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    engine->RunSeconds(1.0);
    auto* shelf = engine->FindObjectOfType<clawmachine::PrizeShelf_ClawMachine>();
    GameObject* tag = Ui("PrizeTags/PriceTag");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(Ui("PrizeTags")->transform->ChildCount(), 1) << "one tag, not one per prize";
    // Works out the nearest prize independently of the shelf, then compares the shelf's answer,
    // the tag's text and its place on screen. Returns the prize so that two calls can be compared.
    auto check = [&]() -> clawmachine::Item_ClawMachine* {
        clawmachine::Item_ClawMachine* nearest = nullptr;
        float best = 1e9f;
        const Vector3 claw = m->clawHolder->Position();
        for (auto* p : engine->FindObjectsOfType<clawmachine::Item_ClawMachine>()) {
            const Vector3 at = p->transform->Position();
            // Distance in the horizontal plane, ignoring height: offsets of 0.3 in x and 0.4 in z
            // give 0.5, however far below the claw the prize lies.
            const float d = glm::length(Vector2(at.x - claw.x, at.z - claw.z));
            if (d < best) best = d, nearest = p;
        }
        if (!nearest) {
            ADD_FAILURE() << "no prizes";
            return nullptr;
        }
        EXPECT_EQ(shelf->TaggedPrize(), nearest);
        EXPECT_TRUE(tag->ActiveSelf());
        EXPECT_EQ(tag->transform->Find("Worth")->gameObject->GetComponent<Text>()->text, std::to_string(nearest->value));
        const Vector3 over = Camera::Main()->WorldToScreenPoint(nearest->transform->Position());
        const Rect r = tag->GetComponent<RectTransform>()->WorldRect();
        // The tag may sit off centre by up to half its width, 40 pixels for a tag 80 wide, so the
        // prize's centre stays below some part of it.
        EXPECT_NEAR(r.Center().x, over.x, r.width * 0.5f) << "the tag stands over its prize";
        EXPECT_GT(r.y, over.y - 1) << "above it";
        return nearest;
    };
    clawmachine::Item_ClawMachine* first = check();
    // The moves act like held buttons: they stay on until their _Off calls, so the claw travels
    // diagonally for 1.2 seconds.
    m->UI_MoveClawLeft();
    m->UI_MoveClawDown();
    engine->RunSeconds(1.2);
    m->UI_MoveClawLeft_Off();
    m->UI_MoveClawDown_Off();
    engine->Frame();
    EXPECT_NE(check(), first) << "the claw moved to another prize";
}

// What the prompt asks for follows the play; the key line shows for a
// keyboard and goes once the screen is touched; a prize paid shows the win.
TEST_F(MachineLayoutTest, ThePromptTheKeyLineAndTheWinBanner) {
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    auto* hud = engine->FindObjectOfType<MachineHud_ClawMachine>();
    ASSERT_NE(hud, nullptr);
    const Text* prompt = Ui("Prompt/Label")->GetComponent<Text>();
    engine->Frame();
    EXPECT_EQ(prompt->text, MachineHud_ClawMachine::PromptText(MachineHud_ClawMachine::Step::Aim));
    EXPECT_FALSE(Ui("ControlDeck/Hint")->ActiveSelf()) << "no key line before a keyboard is seen";

    // Press and release go into separate frames, so the HUD gets a frame with the key down.
    Input::FeedKey(KeyCode::LeftArrow, true);
    engine->Frame();
    Input::FeedKey(KeyCode::LeftArrow, false);
    engine->Frame();
    EXPECT_TRUE(Ui("ControlDeck/Hint")->ActiveSelf());
    Input::FeedTouch(0, TouchPhase::Began, {100, 100});
    engine->Frame();
    Input::FeedTouch(0, TouchPhase::Ended, {100, 100});
    engine->Frame();
    EXPECT_FALSE(Ui("ControlDeck/Hint")->ActiveSelf()) << "touched: the keys go";

    // Free play takes no coin, so the drop doesn't depend on what the wallet holds.
    m->freePlay = true;
    m->UI_DropClawButton();
    engine->Frame();
    EXPECT_FALSE(Ui("Prompt")->ActiveSelf()) << "nothing to say while the claw drops";

    EXPECT_FALSE(Ui("WinBanner")->ActiveSelf());
    // Raising the event directly tests the banner without having to win a prize; the 3 should come
    // back in the banner's text.
    m->OnPrizePaid.Invoke(3);
    engine->Frame();
    ASSERT_TRUE(Ui("WinBanner")->ActiveSelf());
    EXPECT_EQ(Ui("WinBanner/Label")->GetComponent<Text>()->text, "YOU WON! +3 coins");
    engine->RunSeconds(hud->bannerSeconds + 0.1);
    EXPECT_FALSE(Ui("WinBanner")->ActiveSelf());
}

// With a prize in the claw after a drop, the prompt asks for OPEN over the
// chute and the OPEN button glows; let go, it asks for the next drop.
TEST_F(MachineLayoutTest, APrizeInTheClawAsksForOpen) {
    // Seeded before the load, so random draws made while the scene starts repeat from run to run
    // too.
    Random::InitState(3);
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    Wallet::Set(10);
    const Text* prompt = Ui("Prompt/Label")->GetComponent<Text>();
    const Button* open = Ui("ControlDeck/OpenButton")->GetComponent<Button>();
    // Taken before the first drop, as the colour that a glowing button has to differ from.
    const Color idle = open->normalColor;
    ASSERT_TRUE(clawmachine::Autoplay_ClawMachine::AttachIfMachine(3));
    auto* bot = engine->FindObjectOfType<clawmachine::Autoplay_ClawMachine>();
    bot->quitWhenDone = false;
    bot->printLines = false;
    auto& physics = engine->System<PhysicsWorld>();
    // These latch once seen, because the prompts and the glow come and go while the bot plays on.
    bool asked = false, glowed = false, askedAgain = false;
    while (!bot->finished && engine->GetTime().time < 120) {
        engine->Frame();
        // The claw can move again and still grips a body: the drop is over and the prize hasn't
        // been let go.
        const bool holding = m->canMove && !physics.GrippedBodies("claw").empty();
        if (holding) {
            asked = asked || prompt->text == MachineHud_ClawMachine::PromptText(MachineHud_ClawMachine::Step::Release);
            glowed = glowed || !(open->normalColor == idle);
        } else if (asked && m->canMove) {
            // Counts only after a release prompt was seen; otherwise the Aim prompt from before
            // the first drop would satisfy it.
            askedAgain = askedAgain || prompt->text == MachineHud_ClawMachine::PromptText(MachineHud_ClawMachine::Step::Aim);
        }
    }
    // Checked first, so a run without a prize is reported as such and not as a prompt that failed.
    ASSERT_GE(bot->prizesWon, 1) << "no prize was lifted: the run shows nothing";
    EXPECT_TRUE(asked);
    EXPECT_TRUE(glowed);
    EXPECT_TRUE(askedAgain);
}

}  // namespace
