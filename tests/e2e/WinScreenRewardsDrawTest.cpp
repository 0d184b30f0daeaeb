// The win screen of a two-star win, drawn through the real GL path: two
// stars filled and the third empty, the bonus written out, and the paid coins
// still on their way to the counter. Needs a display (run under xvfb-run);
// without one it skips. CLAW_TEST_SHOTS=DIR keeps the picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "DrawTestFixture.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsSession.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"
#include "game/level/TextFileRead.h"
#include "game/ui/CoinMove.h"

using namespace engine;

namespace {

class WinScreenRewardsDrawTest : public testing_support::DrawTest {
protected:
    // Mean red, green and blue over the middle fifth of an element.
    std::array<int, 3> Middle(const render::PixelImage& img, const std::string& path) {
        Rect r = Ui(path)->GetComponent<RectTransform>()->WorldRect();
        long sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = static_cast<int>(r.y + r.height * 0.4f); y < r.y + r.height * 0.6f; ++y)
            for (int x = static_cast<int>(r.x + r.width * 0.4f); x < r.x + r.width * 0.6f; ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += img.At(x, y)[c];
        return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
    }
    static bool Gold(const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 160 && c[2] < 140; }

};

TEST_F(WinScreenRewardsDrawTest, TwoStarsFillAndThePaidCoinsFly) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    for (int i = 0; i < 600 && !LevelController::Instance; ++i) engine->Frame();
    ASSERT_TRUE(LevelController::Instance);
    engine->RunSeconds(1.5);
    LevelController* level = LevelController::Instance.Get();
    ASSERT_GE(level->MovesTotal(), 3);
    for (int i = 0; i < level->MovesTotal() - 1; ++i) level->CatchToyMove();  // won with one move left
    std::string goal;
    for (const auto& item : TextFileRead::Instance->levelsInfo.at(0).items)
        if (goal.empty() && item.size() == 3 && item[2] == "TRUE") goal = item[0];
    ASSERT_FALSE(goal.empty());
    level->ToyCatched(goal + "(Clone)");  // a goal toy through the chute
    GameC::Instance->LevelEnd(true);
    engine->RunSeconds(0.8);             // two stars filled, coins still flying

    int flying = 0;
    for (CoinMove* coin : engine->FindObjectsOfType<CoinMove>()) flying += coin->gameObject->ActiveSelf() ? 1 : 0;
    EXPECT_GT(flying, 0);
    EXPECT_EQ(Ui("WinScreen/Card/Reward")->GetComponent<Text>()->text, "+6 coins");
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 2 + 6);

    render::GraphicsOptions o;
    o.offscreen = true;
    o.width = 720;
    o.height = 1280;
    std::string error;
    ASSERT_TRUE(graphics.Open(o, error)) << error;
    engine->RunFrames(2);
    render::PixelImage img = graphics.ReadOffscreen();
    graphics.Close();
    if (const char* dir = std::getenv("CLAW_TEST_SHOTS"))
        render::Screenshot::WritePng(img, std::string(dir) + "/win-two-stars.png", error);
    EXPECT_TRUE(Gold(Middle(img, "WinScreen/Card/Stars/Star1")));
    EXPECT_TRUE(Gold(Middle(img, "WinScreen/Card/Stars/Star2")));
    EXPECT_FALSE(Gold(Middle(img, "WinScreen/Card/Stars/Star3")));
}

}  // namespace
