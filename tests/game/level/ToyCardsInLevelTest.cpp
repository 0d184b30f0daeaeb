#include <vector>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/ToyCardController.h"

using namespace engine;

namespace {

struct Case {
    int storedLevel;
    size_t cards;
};

// The shipped game at a stored level: its goal cards as the level's content made them.
// The save is read once per engine, so each stored level gets its own.
class ToyCardsInLevelTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    std::vector<ToyCardController*> LoadCards(int storedLevel) {
        Screen::SetSize(720, 1280);
        Prefs::SetString("Data", "{\"Game\":{\"Level\":{\"Value\":" + std::to_string(storedLevel) +
                                     "},\"TutorialShown\":{\"Value\":true}}}");
        for (auto& e : SceneManager::LoadSceneNow(0)) ADD_FAILURE() << e.Message();
        engine->RunSeconds(1.0);
        return engine->FindObjectsOfType<ToyCardController>();
    }
};

bool InsideSomeCard(const Transform* t, const std::vector<ToyCardController*>& cards) {
    for (auto* c : cards)
        if (t->IsChildOf(c->transform)) return true;
    return false;
}

TEST_P(ToyCardsInLevelTest, CardsSitApartInTheTopRightAndTheirPreviewsTouchNothingElse) {
    const Case c = GetParam();
    {
        std::vector<ToyCardController*> cards = LoadCards(c.storedLevel);
        ASSERT_EQ(cards.size(), c.cards);
        std::vector<Rect> rects;
        for (auto* card : cards) {
            const Rect r = card->GetComponent<RectTransform>()->WorldRect();
            EXPECT_GE(r.x, 360.0f - 110.0f);  // right of the middle, with room for a second card
            EXPECT_LE(r.x + r.width, 720.0f);
            EXPECT_GE(r.y, 640.0f);  // upper half
            for (const Rect& other : rects)
                EXPECT_TRUE(r.x >= other.x + other.width || other.x >= r.x + r.width) << "cards overlap";
            rects.push_back(r);
            // The enlarged preview keeps its collider: nothing but previews may be near it.
            Transform* preview = card->transform->Find(card->toyName + "(Clone)");
            ASSERT_NE(preview, nullptr) << card->toyName;
            for (Collider* near : Physics::OverlapSphere(preview->Position(), 80.0f))
                EXPECT_TRUE(InsideSomeCard(near->transform, cards)) << near->gameObject->name << " touches a preview";
        }
    }
}

class FinishedCardTest : public ToyCardsInLevelTest {};

// The shipped card: a kind all brought in shows a tick on a badge of the done
// colour, not a "0"; should the count go up again, the number is back.
TEST_F(FinishedCardTest, ACardCountedDownToZeroShowsATickInsteadOfTheNumber) {
    std::vector<ToyCardController*> cards = LoadCards(0);
    ASSERT_EQ(cards.size(), 1u);
    ToyCardController* card = cards.front();
    Transform* badge = card->transform->Find("Badge");
    ASSERT_NE(badge, nullptr);
    GameObject* count = badge->Find("Count")->gameObject;
    GameObject* tick = badge->Find("Tick")->gameObject;
    Image* disc = badge->gameObject->GetComponent<Image>();
    const Color counting = disc->GetColor();
    EXPECT_TRUE(count->ActiveSelf());
    EXPECT_FALSE(tick->ActiveSelf());
    while (card->toysCount > 1) card->ToyCatched(card->toyName + "(Clone)");
    EXPECT_TRUE(count->ActiveSelf()) << "one left still shows its number";
    card->ToyCatched(card->toyName + "(Clone)");
    EXPECT_FALSE(count->ActiveSelf());
    EXPECT_TRUE(tick->ActiveSelf());
    EXPECT_EQ(disc->GetColor(), card->doneColor);
    EXPECT_NE(card->doneColor, counting);
    card->CountStatus(true);
    EXPECT_TRUE(count->ActiveSelf());
    EXPECT_EQ(card->countText->text, "1");
    EXPECT_FALSE(tick->ActiveSelf());
    EXPECT_EQ(disc->GetColor(), counting);
}

// The first level has one goal; later ones have two, in the other pits.
INSTANTIATE_TEST_SUITE_P(StoredLevels, ToyCardsInLevelTest, ::testing::Values(Case{0, 1}, Case{4, 2}, Case{9, 2}),
                         [](const auto& info) { return "Stored" + std::to_string(info.param.storedLevel); });

}  // namespace
