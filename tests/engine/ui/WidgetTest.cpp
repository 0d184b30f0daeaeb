/*
 * Drives UI widgets as a player would and checks what they report and draw. One fixture supplies a
 * canvas, and the joystick and input field fixtures build on it with a wired widget of their own.
 * Pointer events go in through PointerDown, PointerMove and PointerUp and are checked straight
 * after; typed text, keys and button tints are picked up by engine->Frame, so those tests run a
 * frame before they look. Elements made without a placement sit around the screen's centre, which
 * is why a click at (360, 640) reaches them.
 */
#include <gtest/gtest.h>

#include "TestHarness.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using namespace testing_support;

namespace {

class WidgetTest : public EngineTest {
protected:
    // A test that calls Restart has to make a new canvas and store it here, since Make and
    // MakeJoystick place things under this pointer.
    Canvas* canvas = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // Makes an element and returns the component added to it, not its RectTransform. Without a
    // parent it goes directly under the canvas, and siblings made with the default placement lie
    // on top of one another.
    template <class T> T* Make(const std::string& name, const Placement& p = {}, Transform* parent = nullptr) {
        return MakeElement(name, parent ? parent : canvas->transform, p)->gameObject->template AddComponent<T>();
    }
    void Click(Vector2 p) {
        PointerDown(*engine, p);
        PointerUp(*engine, p);
    }
};

TEST_F(WidgetTest, CanvasGroupAlphasMultiplyDownTheHierarchy) {
    auto* outer = Make<CanvasGroup>("Outer");
    auto* inner = Make<CanvasGroup>("Inner", {}, outer->transform);
    auto* image = Make<Image>("Image", {}, inner->transform);
    image->color = {1, 0.5f, 0.25f, 0.8f};
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. Groups act on alpha alone,
    // so the green channel below is still 0.5.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    Color drawn = image->DrawColor();
    EXPECT_FLOAT_EQ(drawn.g, 0.5f);
    EXPECT_FLOAT_EQ(drawn.a, 0.2f);

    // A button's tint multiplies as well, without touching the authored colour.
    image->tint = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(image->DrawColor().r, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);

    inner->SetEnabled(false);  // a switched-off group no longer fades
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    outer->alpha = 0;
    EXPECT_FALSE(image->IsVisible());
}

TEST_F(WidgetTest, ButtonTintFollowsFadesWrittenToTheColour) {
    auto* image = Make<Image>("Button");
    auto* button = image->gameObject->AddComponent<Button>();
    engine->Frame();
    image->color.a = 0.3f;  // a fade written by a screen's routine
    engine->Frame();
    // The button writes its look to tint, not to color. If it wrote to color, the second frame
    // would undo the fade.
    EXPECT_FLOAT_EQ(image->color.a, 0.3f);
    EXPECT_EQ(button->GetImage(), image);
    EXPECT_EQ(image->tint, button->normalColor);
}

struct JoystickCase {
    const char* name;
    Vector2 offset;    // from the base's centre, screen pixels at scale 1
    Vector2 expected;  // axes
};

class JoystickTest : public WidgetTest {
protected:
    // The base's half width, 100 reference pixels, is the radius that turns a drag into axes. Its
    // centre lies at (360, 300) on a 720x1280 screen.
    Joystick* MakeJoystick() {
        // A 200x200 base 300 above the bottom centre, a 60x60 handle in its middle.
        auto* base = MakeElement("Joystick", canvas->transform, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {200, 200}, {0, 300}});
        base->gameObject->AddComponent<Image>();
        auto* handle = MakeElement("Handle", base->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0}});
        handle->gameObject->AddComponent<Image>();
        auto* j = base->gameObject->AddComponent<Joystick>();
        j->base = base;
        j->handle = handle;
        return j;
    }
};

TEST_F(JoystickTest, AxesFollowThePointerWithinTheRadius) {
    const JoystickCase cases[] = {
        {"centre", {0, 0}, {0, 0}},
        {"half right", {50, 0}, {0.5f, 0}},
        {"full up", {0, 100}, {0, 1}},
        {"beyond the rim, left", {-300, 0}, {-1, 0}},
        {"diagonal beyond the rim", {200, -200}, {0.70710677f, -0.70710677f}},
        {"inside, diagonal", {30, 40}, {0.3f, 0.4f}},
    };
    // The second pass doubles the screen and the drag in pixels, yet the axes and the handle's
    // position must come out the same, as both are measured in reference pixels.
    for (float scale : {1.0f, 2.0f}) {
        Restart();
        Screen::SetSize(static_cast<int>(720 * scale), static_cast<int>(1280 * scale));
        canvas = MakeCanvas("Canvas");
        Joystick* j = MakeJoystick();
        j->handleRange = 0.5f;
        // WorldRect is in screen pixels, so the centre has to be read again after each resize:
        // (360, 300) at scale 1, (720, 600) at scale 2.
        const Vector2 centre = j->base->WorldRect().Center();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
            // Press at the centre, then drag to the offset: the handle follows the drag.
            PointerDown(*engine, centre);
            PointerMove(*engine, centre + c.offset * scale);
            EXPECT_NEAR(j->Horizontal(), c.expected.x, 1e-4f);
            EXPECT_NEAR(j->Vertical(), c.expected.y, 1e-4f);
            // handleRange 0.5 of a 100-pixel radius: the handle travels at most 50.
            EXPECT_NEAR(j->handle->anchoredPosition.x, c.expected.x * 50, 1e-3f);
            EXPECT_NEAR(j->handle->anchoredPosition.y, c.expected.y * 50, 1e-3f);
            PointerUp(*engine, centre + c.offset * scale);
            // Letting go resets axes and handle, so each case starts from rest.
            EXPECT_EQ(j->Direction(), Vector2(0, 0));
            EXPECT_EQ(j->handle->anchoredPosition, Vector2(0, 0));
        }
    }
}

TEST_F(JoystickTest, PressAloneMovesTheHandleAndDeadZoneCentres) {
    Joystick* j = MakeJoystick();
    const Vector2 centre = j->base->WorldRect().Center();
    PointerDown(*engine, centre + Vector2(-60, 0));
    EXPECT_NEAR(j->Horizontal(), -0.6f, 1e-4f);
    EXPECT_TRUE(j->IsHeld());
    PointerUp(*engine, centre);

    j->deadZone = 0.2f;
    PointerDown(*engine, centre + Vector2(10, 10));
    // The press is at (0.1, 0.1) of the radius, a length of about 0.14, which is below the dead
    // zone of 0.2.
    EXPECT_EQ(j->Direction(), Vector2(0, 0));
}

TEST_F(JoystickTest, SetAxesClampsToTheUnitCircle) {
    Joystick* j = MakeJoystick();
    j->SetAxes(3, 4);
    // (3, 4) has length 5 and is divided by it, which keeps the direction. The pair (0.2, -0.1)
    // below is already inside the circle and passes unchanged.
    EXPECT_NEAR(j->Horizontal(), 0.6f, 1e-5f);
    EXPECT_NEAR(j->Vertical(), 0.8f, 1e-5f);
    // With handleRange left at its default the handle travels the full radius: 0.8 * 100 = 80.
    EXPECT_NEAR(j->handle->anchoredPosition.y, 80, 1e-3f);
    j->SetAxes(0.2f, -0.1f);
    EXPECT_NEAR(j->Vertical(), -0.1f, 1e-6f);
    j->gameObject->SetActive(false);  // hiding the joystick lets go of it
    EXPECT_EQ(j->Direction(), Vector2(0, 0));
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsTheNewValue) {
    auto* toggle = Make<Toggle>("Toggle");
    Make<Image>("Box", {}, toggle->transform);
    toggle->gameObject->AddComponent<Image>();
    auto* check = Make<Image>("Check", {}, toggle->transform);
    // The check mark lies over the toggle at the same placement; with this off it does not take
    // the click itself.
    check->raycastTarget = false;
    toggle->graphic = check;
    toggle->isOn = false;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    // isOn and graphic were written as plain fields, so a frame runs to let the toggle apply them
    // to the check mark before it is looked at.
    engine->Frame();
    EXPECT_FALSE(check->IsEnabled());

    Click({360, 640});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->IsEnabled());
    Click({360, 640});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    toggle->SetIsOn(false);  // no change, no event
    // Changes the value silently. The toggle is therefore on when the click on the locked toggle
    // below is tried, and it must still be on afterwards.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard.size(), 2u);
    toggle->interactable = false;
    Click({360, 640});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetTest, AuthoredToggleCallsReceiveTheValueUnlessTheyCarryTheirOwn) {
    auto* source = Make<Toggle>("Source");
    auto* follower = Make<Toggle>("Follower", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}});
    auto* fixed = Make<Toggle>("Fixed", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}});
    source->isOn = follower->isOn = false;
    fixed->isOn = false;
    // The last entry is the call's own argument. With nullptr the call has none and is handed the
    // event's value, so follower copies source; with true, as for fixed, SetIsOn(true) runs even
    // when source goes off.
    source->onValueChanged.calls.push_back({Ref<Component>(follower), "SetIsOn", nullptr});
    source->onValueChanged.calls.push_back({Ref<Component>(fixed), "SetIsOn", true});
    source->SetIsOn(true);
    EXPECT_TRUE(follower->IsOn());
    EXPECT_TRUE(fixed->IsOn());
    source->SetIsOn(false);
    EXPECT_FALSE(follower->IsOn());
    EXPECT_TRUE(fixed->IsOn());
}

class InputFieldTest : public WidgetTest {
protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> ended;
    void SetUp() override {
        WidgetTest::SetUp();
        field = Make<InputField>("Name");
        field->gameObject->AddComponent<Image>();
        label = Make<Text>("Text", {}, field->transform);
        placeholder = Make<Text>("Placeholder", {}, field->transform);
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onEndEdit.AddListener([this](std::string s) { ended.push_back(s); });
        engine->Frame();
    }
    void Type(const std::string& s) {
        Input::FeedText(s);
        engine->Frame();
    }
    // Press and release each get their own frame, so that two calls in a row for the same key
    // count as two presses.
    void Key(KeyCode k) {
        Input::FeedKey(k, true);
        engine->Frame();
        Input::FeedKey(k, false);
        engine->Frame();
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
    Type("ignored");
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(placeholder->IsEnabled());

    Click({360, 640});
    EXPECT_TRUE(field->IsFocused());
    // The line break in typed text is dropped and does not end the edit: the "!" that follows
    // still arrives. Only the Return key, fed as a key, ends it below.
    Type("Zoë\n");
    Type("!");
    EXPECT_EQ(field->text, "Zoë!");
    EXPECT_EQ(label->text, "Zoë!");
    EXPECT_FALSE(placeholder->IsEnabled());
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);  // removes the two-byte ë whole
    EXPECT_EQ(field->text, "Zo");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
    Type("more");
    EXPECT_EQ(field->text, "Zo");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndTheLimitCountsCharacters) {
    field->characterLimit = 3;
    Click({360, 640});
    Type("añbc");
    // The ñ takes two bytes in UTF-8, so these three characters are four bytes; a limit counted in
    // bytes would have cut the text after ñ.
    EXPECT_EQ(field->text, "añb");
    PointerDown(*engine, {10, 10});
    // The press alone ends the edit, before the pointer is released.
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"añb"}));
    PointerUp(*engine, {10, 10});
    field->SetText("wxyz");
    // SetText obeys the limit too, and the label shows the result without a frame in between.
    EXPECT_EQ(label->text, "wxy");
}

}  // namespace

namespace {

TEST_F(WidgetTest, DrawOrderIsHierarchyOrderAndCanvasesBySortingOrder) {
    auto* a = Make<Image>("A");
    auto* b = Make<Image>("B");
    auto* bChild = Make<Text>("BChild", {}, b->transform);
    auto* c = Make<Image>("C");
    auto* hidden = Make<Image>("Hidden", {}, c->transform);
    hidden->gameObject->SetActive(false);
    auto* off = Make<Image>("Off");
    off->SetEnabled(false);
    // A parent comes before its children, and a child before its parent's next sibling, so BChild
    // is drawn between B and C. Inactive objects and switched-off graphics are left out.
    EXPECT_EQ(canvas->GraphicsInDrawOrder(), (std::vector<Graphic*>{a, b, bChild, c}));

    Canvas* popup = MakeCanvas("Popup", 10);
    Canvas* back = MakeCanvas("Back", -1);
    auto* nested = MakeElement("Nested", popup->transform, {});
    nested->gameObject->AddComponent<Canvas>();
    // Sorted from low to high, so the popup is drawn last and on top. The nested canvas has
    // another canvas above it and is not a root.
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{back, canvas, popup}));
    popup->gameObject->SetActive(false);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{back, canvas}));
}

}  // namespace

// Every switched-on group above a button has its say, however far up and
// whatever else sits on its object; a switched-off one has none.
TEST_F(WidgetTest, AnyLockingGroupAboveLocksTheButton) {
    auto* outer = Make<CanvasGroup>("Outer");
    // Two groups on one object: a lookup that stopped at the first would miss this one. Middle has
    // no group at all, so the search must also go on past objects without one.
    auto* second = outer->gameObject->AddComponent<CanvasGroup>();
    auto* middle = Make<Image>("Middle", {}, outer->transform);
    auto* button = Make<Button>("Button", {}, middle->transform);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(button->IsInteractable());
    second->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    button->Press();
    EXPECT_EQ(clicks, 0);
    engine->Frame(0.02);
    EXPECT_EQ(button->CurrentTint(), button->disabledColor);
    second->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    // Blocking raycasts and allowing interaction are separate: the pointer no longer finds the
    // button, but a direct Press still counts.
    outer->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::GroupsBlockRaycasts(button->gameObject));
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(button->gameObject));
    button->Press();
    EXPECT_EQ(clicks, 1);
}

namespace {

// The look is applied every frame from lookups kept between frames: every way
// the graphic or the groups above can change still shows in the next frame.
TEST_F(WidgetTest, TheTintFollowsEveryChangeOfTheGroupsAndTheGraphic) {
    auto* outer = Make<Image>("Outer");
    auto* row = Make<Image>("Row", {}, outer->transform);
    auto* button = Make<Button>("Button", {}, row->transform);
    // Runs one frame and only then reads the tint, so each expectation below means that a change
    // shows after a single frame.
    auto tintOf = [&](Graphic* g) {
        engine->Frame(0.02);
        return g->tint;
    };
    // No graphic of its own yet: one added later is the one tinted.
    engine->Frame(0.02);
    auto* image = button->gameObject->AddComponent<Image>();
    EXPECT_EQ(tintOf(image), button->normalColor);
    // A locking group added above, its field written, it switched off, destroyed.
    auto* group = outer->gameObject->AddComponent<CanvasGroup>();
    EXPECT_EQ(tintOf(image), button->normalColor);
    group->interactable = false;
    EXPECT_EQ(tintOf(image), button->disabledColor);
    group->SetEnabled(false);
    EXPECT_EQ(tintOf(image), button->normalColor);
    group->SetEnabled(true);
    EXPECT_EQ(tintOf(image), button->disabledColor);
    Object::Destroy(group);  // gone at the end of this frame
    // The group still exists while this frame runs. Without it, tintOf's own frame would be that
    // one and could still see the lock.
    engine->Frame(0.02);
    EXPECT_EQ(tintOf(image), button->normalColor);
    // Moved under a locking group, and out again.
    auto* locked = Make<CanvasGroup>("Locked");
    locked->interactable = false;
    button->transform->SetParent(locked->transform);
    EXPECT_EQ(tintOf(image), button->disabledColor);
    button->transform->SetParent(row->transform);
    EXPECT_EQ(tintOf(image), button->normalColor);
    // Its own switch, and a target graphic set, then destroyed.
    button->interactable = false;
    EXPECT_EQ(tintOf(image), button->disabledColor);
    button->interactable = true;
    button->targetGraphic = row;
    EXPECT_EQ(tintOf(row), button->normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(tintOf(row), button->disabledColor);
    // row is the Image component, so its object stays, with the button beneath it. Once the target
    // is gone the button falls back to the graphic on its own object, which takes the disabled
    // tint because SetInteractable(false) still holds.
    Object::Destroy(row);
    engine->Frame(0.02);
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_EQ(tintOf(image), button->disabledColor);
}

}  // namespace
