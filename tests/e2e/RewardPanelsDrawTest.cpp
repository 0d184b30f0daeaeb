// The reward panels drawn through the real GL path on a phone-sized screen:
// the daily reward with today's day in gold, the continue offer, and the
// album with a caught toy in its colours beside dark silhouettes. Needs a
// display (run under xvfb-run); without one it skips. CLAW_TEST_SHOTS=DIR
// keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/scene/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DailyReward.h"
#include "game/core/SLS.h"
#include "game/core/Wallet.h"
#include "game/level/Album.h"
#include "game/level/LevelController.h"
#include "game/ui/AlbumUI.h"

using namespace engine;

namespace {

class RewardPanelsDrawTest : public testing_support::DrawTest {
protected:
    void Start() {
        ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
        for (int i = 0; i < 600 && !LevelController::Instance; ++i) engine->Frame();
        ASSERT_TRUE(LevelController::Instance);
        engine->RunSeconds(1.5);
    }
    // A phone's screen, 390 by 844 points, drawn at twice that.
    render::PixelImage Draw(const std::string& name) { return Shoot(name, 780, 1688); }
    // Mean red, green and blue over a tenth of an element around (fx, fy) of
    // its width and height; the middle by default.
    std::array<int, 3> Middle(const render::PixelImage& img, const std::string& path, float fx = 0.5f,
                              float fy = 0.5f) {
        Rect r = Ui(path)->GetComponent<RectTransform>()->WorldRect();
        long sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = static_cast<int>(r.y + r.height * (fy - 0.05f)); y < r.y + r.height * (fy + 0.05f); ++y)
            for (int x = static_cast<int>(r.x + r.width * (fx - 0.05f)); x < r.x + r.width * (fx + 0.05f); ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += img.At(x, y)[c];
        return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
    }
    static int Brightness(const std::array<int, 3>& c) { return (c[0] + c[1] + c[2]) / 3; }

};

TEST_F(RewardPanelsDrawTest, TheDailyRewardShowsTodayInGold) {
    DailyReward::SetToday(DailyReward::ParseDate("2027-01-04").value());
    Start();
    SLS::Data().Game.DailyDay.SetValue(DailyReward::ParseDate("2027-01-03").value());
    SLS::Data().Game.DailyStreak.SetValue(2);  // days 1 and 2 taken
    SLS::Save();
    Restart();
    Start();
    ASSERT_TRUE(Ui("DailyReward")->ActiveSelf());
    engine->RunSeconds(0.5);
    render::PixelImage img = Draw("daily-reward");
    // Beside the day's number, inside its circle.
    const auto today = Middle(img, "DailyReward/Card/Days/Day3", 0.2f);
    EXPECT_GT(today[0], 200);
    EXPECT_LT(today[2], 120) << "day 3 is today: gold";
    const auto later = Middle(img, "DailyReward/Card/Days/Day5", 0.2f);
    EXPECT_GT(later[2], 180) << "a day still to come is pale";
}

TEST_F(RewardPanelsDrawTest, TheContinueOfferStandsOverTheLevel) {
    Start();
    Wallet::Set(30);
    LevelController* level = LevelController::Instance.Get();
    while (level->moveAmount > 0) level->CatchToyMove();
    level->CatchToyEnd();
    engine->RunSeconds(LevelController::failDelay + 0.5);
    ASSERT_TRUE(Ui("Continue")->ActiveSelf());
    render::PixelImage img = Draw("continue");
    const auto take = Middle(img, "Continue/Card/Take");
    EXPECT_GT(take[1], 150) << "the take button's teal";
}

// The same place drawn twice: a dark silhouette before its kind is caught,
// the toy in its own colours after.
TEST_F(RewardPanelsDrawTest, TheAlbumShowsCaughtToysAndSilhouettes) {
    Start();
    const std::vector<AlbumSet> sets = Album::Sets();
    ASSERT_FALSE(sets.empty());
    ASSERT_FALSE(sets[0].kinds.empty());
    const std::string kind = sets[0].kinds[0];
    const std::string slot = "Album/Card/Rows/" + sets[0].pit + "/" + kind;
    AlbumUI::Instance->Show();
    engine->RunSeconds(0.5);
    const auto before = Middle(Draw("album-empty"), slot);
    EXPECT_LT(std::max({before[0], before[1], before[2]}), 110) << "a toy not yet caught is a silhouette";

    SLS::Data().Game.Album.InPlace() = {kind};
    AlbumUI::Instance->Show();
    engine->RunSeconds(0.5);
    const auto after = Middle(Draw("album"), slot);
    EXPECT_GT(std::abs(after[0] - before[0]) + std::abs(after[1] - before[1]) + std::abs(after[2] - before[2]), 150)
        << "a caught toy in its own colours";
}

}  // namespace
