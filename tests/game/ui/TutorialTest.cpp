/*
 * Drives the tutorial hints frame by frame through a live engine. The TutorialTest cases run
 * TutorialController beside the services of ScreenTest: StartGame starts the stored level,
 * LoadLevelContent brings its controller, and a catch or a level end closes the hint. The record
 * of passed tutorials is read both from SLS::Data() and from the JSON kept in Prefs, which tells a
 * change in memory from a saved one. A test that calls RestartGame calls BuildTutorial again
 * before the next StartGame. The animation cases need only the bare engine: they play one hint and
 * sample its pivot, scale, colour or text at chosen times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"
#include "game/ui/Quillon/TutorialController.h"
#include "game/ui/Quillon/TutorialItem.h"
#include "game/ui/Quillon/Tutorial_HoldToMove.h"
#include "game/ui/Quillon/Tutorial_Swipe.h"
#include "game/ui/Quillon/Tutorial_TapToPlay.h"
#include "game/ui/Quillon/Tutorial_TypeText.h"

using namespace engine;
using namespace Quillon::UI;

namespace {

class TutorialTest : public screen_test::ScreenTest {
protected:
    // The base goes first, since it sets up the engine and the game services that the tutorial
    // objects are created beside.
    void SetUp() override {
        ScreenTest::SetUp();
        BuildTutorial();
    }
    // Points the three members at new objects, so pointers taken before a restart must not be used
    // after it. The same item is both in the list and the first level's hint, while the other one
    // shows whether unrelated hints are left alone.
    void BuildTutorial() {
        hint = GameObject::Create("HoldToMoveHint")->AddComponent<TutorialItem>();
        other = GameObject::Create("SwipeHint")->AddComponent<TutorialItem>();
        tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialController>();
        tutorial->tutorialItems = {hint, other};
        tutorial->firstLevelHint = hint;
    }
    // What a level's content brings: its controller, created once the level starts.
    LevelController* LoadLevelContent() {
        GameObject* level = GameObject::Create("Level(Clone)");
        auto* controller = level->AddComponent<LevelController>();
        controller->movesText = MakeText("Moves", "5");
        controller->moveAmount = 5;
        // The controller exists before the provider raises its loaded event, so a listener can
        // already find it. The frame after that lets the new objects run once before the test acts
        // on them.
        provider->Finish();
        engine->Frame();
        return controller;
    }
    // Reads the saved text rather than the data in memory. If nothing was saved, the lookup ends
    // in a JSON null, and converting that to a vector throws, so a missing record fails the test
    // instead of passing as an empty list.
    std::vector<int> StoredPassed() {
        auto doc = nlohmann::json::parse(Prefs::GetString("Data", "{}"));
        return doc["TutorialData"]["Passed"]["Value"].get<std::vector<int>>();
    }

    TutorialItem* hint = nullptr;
    TutorialItem* other = nullptr;
    TutorialController* tutorial = nullptr;
};

TEST_F(TutorialTest, ThePassIsRecordedAndSavedOncePerRun) {
    StartGame();
    game->LevelEnd(true);
    EXPECT_EQ(SLS::Data().TutorialData.Passed.Value(), std::vector<int>{0});
    EXPECT_EQ(StoredPassed(), std::vector<int>{0});  // written at once
    // A second level end in the same run, this time a lost one, must not add another 0.
    game->NextLevel();
    engine->Frame();
    game->LevelEnd(false);
    EXPECT_EQ(SLS::Data().TutorialData.Passed.Value(), std::vector<int>{0});

    RestartGame();
    BuildTutorial();
    StartGame();
    game->LevelEnd(true);
    EXPECT_EQ(StoredPassed(), std::vector<int>{0});  // the record holds each tutorial once
}

TEST_F(TutorialTest, ThePassDropsRepeatsAnOlderSaveBroughtAlong) {
    // The first of each number stays in its place: 3, 0, 3, 0, 0, 5 becomes 3, 0, 5. As 0 is
    // already there, the pass adds nothing.
    SLS::Data().TutorialData.Passed.InPlace() = {3, 0, 3, 0, 0, 5};
    StartGame();
    game->LevelEnd(true);
    EXPECT_EQ(StoredPassed(), (std::vector<int>{3, 0, 5}));
    RestartGame();
    // Here 0 is not in the list yet: 4, 4 shrinks to 4 and the pass puts 0 at the end. The level
    // end is a lost one, which records the pass too.
    SLS::Data().TutorialData.Passed.InPlace() = {4, 4};
    BuildTutorial();
    StartGame();
    game->LevelEnd(false);
    EXPECT_EQ(StoredPassed(), (std::vector<int>{4, 0}));
}

TEST_F(TutorialTest, HintsAreHiddenAtStartUntilSomethingPlaysThem) {
    engine->Frame();
    EXPECT_FALSE(hint->gameObject->ActiveSelf());
    EXPECT_FALSE(other->gameObject->ActiveSelf());
    // No frame runs between this call and the check, so Play itself has to switch the object on.
    other->Play();
    EXPECT_TRUE(other->gameObject->ActiveSelf());
}

TEST_F(TutorialTest, HoldToMoveShowsOnTheFirstLevelUntilTheFirstCatch) {
    StartGame();
    EXPECT_TRUE(hint->gameObject->ActiveSelf());
    EXPECT_FALSE(other->gameObject->ActiveSelf());
    LevelController* level = LoadLevelContent();
    // Thirty frames without a catch show that the hint does not go away with time.
    engine->RunFrames(30);
    EXPECT_TRUE(hint->gameObject->ActiveSelf());

    level->CatchToy();
    EXPECT_FALSE(hint->gameObject->ActiveSelf());
    // Puts another hint on screen, so that the next catch would be seen to hide it.
    other->Play();
    level->CatchToy();  // later catches leave other hints alone
    EXPECT_TRUE(other->gameObject->ActiveSelf());
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(TutorialTest, TheHintFollowsTheLevelContentThroughARestartOfTheLevel) {
    StartGame();
    LoadLevelContent();
    game->RestartLevel();  // before any catch: new content replaces the old
    GameObject* old = LevelController::Instance->gameObject;
    old->SetActive(false);  // as a level provider replaces a level
    Object::Destroy(old);
    LevelController* second = LoadLevelContent();
    EXPECT_TRUE(hint->gameObject->ActiveSelf());
    // The catch comes from the second controller, so the hint closes only if the tutorial moved
    // its listening from the old level to the new one.
    second->CatchToy();
    EXPECT_FALSE(hint->gameObject->ActiveSelf());
}

TEST_F(TutorialTest, ALevelEndWithoutACatchAlsoEndsTheHint) {
    StartGame();
    LoadLevelContent();
    game->LevelEnd(true);
    EXPECT_FALSE(hint->gameObject->ActiveSelf());
    // A hidden hint alone would not show that the tutorial has also stopped waiting.
    EXPECT_FALSE(tutorial->WaitingForCatch());
}

TEST_F(TutorialTest, OncePassedTheHintNeverShowsAgain) {
    StartGame();
    game->LevelEnd(false);
    engine->Frame();  // the store reaches its file at the end of the frame
    RestartGame();
    BuildTutorial();
    StartGame();
    EXPECT_FALSE(hint->gameObject->ActiveSelf());
}

// The first catch is the tutorial learnt: it is stored then, so a player who
// reloads (or quits) before the level ends does not get the hints again.
TEST_F(TutorialTest, TheFirstCatchRecordsThePassBeforeTheLevelEnds) {
    StartGame();
    LevelController* level = LoadLevelContent();
    EXPECT_TRUE(hint->gameObject->ActiveSelf());
    // The record is read right after this call with no frame in between, so the save cannot be
    // left to the end of the frame.
    level->CatchToy();
    EXPECT_EQ(StoredPassed(), std::vector<int>{0});  // written at once
    game->LevelEnd(true);
    EXPECT_EQ(StoredPassed(), std::vector<int>{0});  // and once
    RestartGame();
    BuildTutorial();
    StartGame();
    EXPECT_FALSE(hint->gameObject->ActiveSelf());
}

TEST_F(TutorialTest, TheHintIsForTheFirstLevelOnly) {
    // Set before StartGame, because those frames start the stored level.
    SLS::Data().Game.Level.SetValue(3);
    StartGame();
    EXPECT_FALSE(hint->gameObject->ActiveSelf());
}

class HintAnimationTest : public testing_support::EngineTest {};

TEST_F(HintAnimationTest, HoldToMoveStartsANewPressEveryFourSeconds) {
    GameObject* go = GameObject::Create("Hint");
    auto* item = go->AddComponent<Tutorial_HoldToMove>();
    auto* hand = GameObject::Create("Hand", go->transform)->AddComponent<RectTransform>();
    item->hand = hand;
    item->moveTime = 1;
    item->pressTime = 0.5f;
    item->interval = 1;
    // Starts switched off, so the check after Play shows that Play activates the object.
    go->SetActive(false);
    item->Play();
    EXPECT_TRUE(go->ActiveSelf());

    std::vector<float> pressStarts;
    // Each starts at the opposite end of the range, so the samples must really reach 0 and 1. A
    // hand that stayed at 0.5 would leave both at 0.5 and fail.
    float minPivot = 1, maxPivot = 0;
    bool pressed = false;
    // Nine seconds at 60 frames a second: with a press every 4 s they hold three starts and no
    // fourth.
    for (int frame = 1; frame <= 9 * 60; ++frame) {
        engine->Frame();
        const float s = hand->transform->LocalScale().x;
        // Counts only the frame where the scale first drops below 0.97, between the resting 1.0
        // and the held 0.8. The flag keeps the rest of the press from counting again.
        if (!pressed && s < 0.97f) pressStarts.push_back(frame / 60.0f);
        pressed = s < 0.97f;
        minPivot = std::min(minPivot, hand->pivot.x);
        maxPivot = std::max(maxPivot, hand->pivot.x);
        if (frame == 2 * 60) {
            EXPECT_FLOAT_EQ(s, 0.8f);  // held while sliding
        }
        if (frame == 3 * 60 + 30) {
            EXPECT_FLOAT_EQ(s, 1.0f);  // let go, waiting
        }
    }
    // Stops the test here on a wrong count, since the next lines index the list.
    ASSERT_EQ(pressStarts.size(), 3u);
    EXPECT_NEAR(pressStarts[1] - pressStarts[0], 4.0f, 0.05f);
    EXPECT_NEAR(pressStarts[2] - pressStarts[1], 4.0f, 0.05f);
    EXPECT_NEAR(minPivot, 0.0f, 1e-4f);
    EXPECT_NEAR(maxPivot, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hand->pivot.y, 0.5f);
}

TEST_F(HintAnimationTest, TapToPlayFlashesTheCircleFromTransparentWhite) {
    GameObject* go = GameObject::Create("Hint");
    auto* item = go->AddComponent<Tutorial_TapToPlay>();
    item->hand = GameObject::Create("Hand", go->transform)->AddComponent<RectTransform>();
    auto* circle = GameObject::Create("Circle", go->transform)->AddComponent<Image>();
    // Opaque red, so the check after Play sees both the change to white and the drop to zero
    // alpha.
    circle->color = Color(1, 0, 0, 1);
    item->circle = circle;
    item->moveTime = 1;
    item->interval = 1;
    item->Play();
    EXPECT_EQ(circle->color, Color(1, 1, 1, 0));
    engine->RunSeconds(1.0);  // the hand is fully in, the circle at its brightest
    EXPECT_NEAR(item->hand->transform->LocalScale().x, 0.9f, 0.01f);
    EXPECT_NEAR(circle->color.a, 1.0f, 0.02f);
    // Now at 2.1 s: one second in, one second out and a little margin, still inside the one-second
    // interval before the next tap.
    engine->RunSeconds(1.1);
    EXPECT_NEAR(item->hand->transform->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(circle->color.a, 0.0f, 1e-4f);
}

TEST_F(HintAnimationTest, SwipeSlidesToOneSideFadingThenToTheOther) {
    GameObject* go = GameObject::Create("Hint");
    auto* item = go->AddComponent<Tutorial_Swipe>();
    auto* hand = GameObject::Create("Hand", go->transform)->AddComponent<RectTransform>();
    auto* image = hand->gameObject->AddComponent<Image>();
    item->hand = image;
    item->moveTime = 1;
    item->Play();
    EXPECT_FLOAT_EQ(hand->pivot.x, 0.5f);  // centre, fully visible
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // A swipe to one side takes half of moveTime, so the pivot moves one unit a second: after 0.25
    // s it is 0.5 - 0.25 = 0.25, and half of the fade is done.
    engine->RunSeconds(0.25);
    EXPECT_NEAR(hand->pivot.x, 0.25f, 0.03f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.06f);
    engine->RunSeconds(0.3);  // the first half is over: back in the centre, going right
    EXPECT_GT(hand->pivot.x, 0.5f);
    // At 0.77 s the second half has run for 0.27 s: the pivot is near 0.5 + 0.27 = 0.77 and the
    // alpha near 1 - 0.54 = 0.46, both within the tolerances.
    engine->RunSeconds(0.22);
    EXPECT_NEAR(hand->pivot.x, 0.75f, 0.05f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.1f);
    engine->RunSeconds(0.4);  // the next swipe has begun on the left
    EXPECT_LT(hand->pivot.x, 0.5f);
}

struct TypeCase {
    Tutorial_TypeText::TimeType type;
    float time;
    std::string text;
    float step;
};

class TypeTextTest : public testing_support::EngineTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TypeTextTest, TypesOneWholeCharacterPerStep) {
    const TypeCase c = GetParam();
    GameObject* go = GameObject::Create("Hint");
    auto* item = go->AddComponent<Tutorial_TypeText>();
    auto* label = go->AddComponent<Text>();
    label->text = c.text;
    item->text = label;
    item->time = c.time;
    item->timeType = c.type;
    item->Play();
    EXPECT_EQ(label->text, "");
    std::vector<std::string> seen;
    // Both limits keep a hint that never finishes from looping forever. Ten texts are more than
    // the longest case, which has five characters.
    for (int frame = 0; frame < 400 && seen.size() < 10; ++frame) {
        engine->Frame();
        // Play has emptied the label, so the first entry waits for some text. After that an entry
        // is added only when the text changes.
        if (seen.empty() ? !label->text.empty() : label->text != seen.back()) seen.push_back(label->text);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), c.text);
    // Every step shows a longer prefix made of whole characters.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(c.text.rfind(seen[i], 0), 0u) << seen[i];
}

// The first two cases give the same pace in two ways: 0.1 s for each character, or 0.5 s shared by
// five. The Cyrillic word has three characters but six bytes in UTF-8, so counting bytes would
// differ from counting characters.
INSTANTIATE_TEST_SUITE_P(Cases, TypeTextTest,
                         ::testing::Values(TypeCase{Tutorial_TypeText::TimeType::TimeForEachChar, 0.1f, "Hold!", 0.1f},
                                           TypeCase{Tutorial_TypeText::TimeType::FullTime, 0.5f, "Hold!", 0.1f},
                                           TypeCase{Tutorial_TypeText::TimeType::TimeForEachChar, 0.1f, "Жми",
                                                    0.1f}));

TEST_F(HintAnimationTest, TypeTextShowsTheFirstCharacterOneIntervalAfterTheCall) {
    GameObject* go = GameObject::Create("Hint");
    auto* item = go->AddComponent<Tutorial_TypeText>();
    auto* label = go->AddComponent<Text>();
    label->text = "Жми";
    item->text = label;
    item->time = 0.5f;
    item->timeType = Tutorial_TypeText::TimeType::TimeForEachChar;
    item->Play();
    // With 0.5 s for each character the changes fall at 0.5, 1.0 and 1.5 s. The checks at 0.45,
    // 0.55 and 1.55 s lie just beside the first and last of them.
    engine->RunSeconds(0.45);
    EXPECT_EQ(label->text, "");
    engine->RunSeconds(0.1);
    EXPECT_EQ(label->text, "Ж");
    engine->RunSeconds(1.0);
    EXPECT_EQ(label->text, "Жми");
}

TEST_F(HintAnimationTest, PlayingTypeTextAgainTypesWhatTheLabelShowsThen) {
    GameObject* go = GameObject::Create("Hint");
    auto* item = go->AddComponent<Tutorial_TypeText>();
    auto* label = go->AddComponent<Text>();
    label->text = "Swipe";
    item->text = label;
    item->time = 0.5f;
    item->Play();
    engine->RunSeconds(1.1);
    ASSERT_EQ(label->text, "Sw");
    // The label shows only the two characters typed by 1.1 s, and this call takes those as the
    // whole text.
    item->Play();
    EXPECT_EQ(label->text, "");
    // Typing all five characters of the first text would take 2.5 s, so leftovers of the earlier
    // run would show by now.
    engine->RunSeconds(3.0);
    EXPECT_EQ(label->text, "Sw");
}

TEST_F(HintAnimationTest, TypeTextWithFullTimeAndNoTextEndsAtOnce) {
    GameObject* go = GameObject::Create("Hint");
    auto* item = go->AddComponent<Tutorial_TypeText>();
    auto* label = go->AddComponent<Text>();
    item->text = label;
    item->time = 1;
    // Sharing the time among zero characters leaves no step to wait for, so this case must end
    // quietly with the label still empty.
    item->timeType = Tutorial_TypeText::TimeType::FullTime;
    item->Play();
    engine->RunSeconds(1);
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
