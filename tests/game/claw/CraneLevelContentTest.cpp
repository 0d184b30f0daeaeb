#include <string>
#include <vector>

#include "../level/LevelPlayFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawController.h"
#include "game/claw/CollectorController.h"
#include "game/level/ToyCardController.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

// A whole level written as content: every component authored by its field
// names, so a renamed field or command breaks here, not in the shipped levels.
class CraneLevelContentTest : public LevelPlayTest {};

TEST_F(CraneLevelContentTest, ALevelFileWithEveryComponentLoadsAndItsPartsWorkTogether) {
    StartGame(1);  // 0 moves; ToyA x3 goal, ToyB x4, ToyC x2 goal
    std::vector<ContentError> errors;
    TemplateRef tmpl = Engine::Current().System<ContentSystem>().LoadTemplate("Levels/CraneLevel", &errors);
    for (auto& e : errors) ADD_FAILURE() << e.Message();
    ASSERT_TRUE(tmpl);
    GameObject* root = Instantiate(tmpl);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(LevelController::Instance->gameObject, root);
    engine->RunSeconds(1.5);

    EXPECT_EQ(root->transform->Find("UI/Moves")->gameObject->GetComponent<Text>()->text, "0");
    EXPECT_EQ(LevelController::Instance->toysAmount, 5);
    int toys = 0;
    for (Transform* c : root->transform->Children()) toys += c->gameObject->CompareTag("Toy");
    EXPECT_EQ(toys, 9);
    EXPECT_EQ(root->transform->Find("Cards")->ChildCount(), 2);

    auto* claw = root->transform->Find("Crane/Head")->gameObject->GetComponent<ClawController>();
    EXPECT_FLOAT_EQ(claw->boundaryX_Left, -1.7f);
    EXPECT_FLOAT_EQ(claw->boundaryZ_Back, 2.87f);
    EXPECT_FLOAT_EQ(claw->startRopeLength, 1.0f);
    auto* collector = root->transform->Find("Collector")->gameObject->GetComponent<CollectorController>();
    EXPECT_FLOAT_EQ(collector->rightGateClosePosX, 0.8f);

    // The catch button drives the claw, which counts a move on this level.
    root->transform->Find("Crane/CatchButton")->gameObject->GetComponent<CatchToyButton>()->OnPointerDown({});
    EXPECT_FALSE(claw->canMove);
    EXPECT_EQ(LevelController::Instance->moveAmount, -1);
    engine->RunSeconds(8.0);
    EXPECT_TRUE(claw->canMove);
    EXPECT_EQ(ends, std::vector<bool>{false});  // out of moves
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
