/*
 * Steps the engine frame by frame around Prefs turning saving off, and checks that the notice
 * stays hidden before it and appears on the next frame.
 */
#include "app/SaveNotice.h"

#include "TestHarness.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
class SaveNoticeTest : public testing_support::EngineTest {};

// Returns the first Text under the object, or an empty string when either is absent, so hidden and
// not yet built look alike.
std::string ShownText() {
    GameObject* go = GameObject::Find("SaveNotice");
    if (!go) return "";
    for (Text* t : go->GetComponentsInChildren<Text>()) return t->text;
    return "";
}
}  // namespace

TEST_F(SaveNoticeTest, ShowsOnceWhenSavingStopsAndStaysOnTop) {
    app::SaveNotice* notice = app::SaveNotice::Create();
    for (int i = 0; i < 3; ++i) engine->Frame();
    EXPECT_FALSE(notice->Shown());
    EXPECT_EQ(ShownText(), "");
    Prefs::Store().TurnSavingOff("the data folder cannot be written");
    engine->Frame();
    EXPECT_TRUE(notice->Shown());
    EXPECT_EQ(ShownText(), app::SaveNotice::Message);
    ASSERT_NE(notice->gameObject->GetComponent<Canvas>(), nullptr);
    EXPECT_GT(notice->gameObject->GetComponent<Canvas>()->sortingOrder, 1000);
    // Saving is still off, so further frames must not add a second text.
    for (int i = 0; i < 3; ++i) engine->Frame();
    EXPECT_EQ(GameObject::Find("SaveNotice")->GetComponentsInChildren<Text>().size(), 1u);
}
