#include <cmath>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/core/SLS.h"
#include "game/ui/CoinMove.h"
#include "game/ui/CoinsForm.h"
#include "game/ui/DiamondsForm.h"

using namespace engine;

namespace {

class CurrencyTest : public screen_test::ScreenTest {};

TEST_F(CurrencyTest, CountersShowTheStoredValuesFromInitOnAndFollowThem) {
    // Stored before the forms exist, so the labels must read the values at init and not wait for a
    // change.
    SLS::Data().Game.Coins.SetValue(1234);
    SLS::Data().Game.Diamonds.SetValue(7);
    Text* coinsLabel = MakeText("Coins", "authored");
    Text* diamondsLabel = MakeText("Diamonds", "authored");
    coinsLabel->gameObject->AddComponent<CoinsForm>()->coinsCount = coinsLabel;
    diamondsLabel->gameObject->AddComponent<DiamondsForm>()->coinsCount = diamondsLabel;

    engine->Frame();  // started, init not yet raised
    EXPECT_EQ(coinsLabel->text, "authored");
    EXPECT_EQ(diamondsLabel->text, "authored");
    engine->Frame();
    EXPECT_EQ(coinsLabel->text, "1234");  // no grouping
    EXPECT_EQ(diamondsLabel->text, "7");

    // A rise counts up while the paid coins fly to the counter; a fall shows at once.
    SLS::Data().Game.Coins.SetValue(1000000);
    SLS::Data().Game.Diamonds.SetValue(-3);
    // No frame has run since the values were set: the fall to -3 is shown within SetValue itself,
    // while the rise has not moved yet.
    EXPECT_EQ(coinsLabel->text, "1234");
    EXPECT_EQ(diamondsLabel->text, "-3");
    // The count is still under way at 0.7 seconds and must be done by 1.2.
    engine->RunSeconds(0.7);
    const int midway = std::stoi(coinsLabel->text);
    EXPECT_GT(midway, 1234);
    EXPECT_LT(midway, 1000000);
    engine->RunSeconds(0.5);
    EXPECT_EQ(coinsLabel->text, "1000000");
    SLS::Data().Game.Coins.SetValue(3);
    EXPECT_EQ(coinsLabel->text, "3");
}

// Camera at the origin looking along +z; the counter sits at the screen's
// centre, so the point it stands for is (0, 0, 5).
class CoinMoveTest : public screen_test::ScreenTest {
protected:
    // The coin's place is passed as JSON text. Leaving out the target drops the Basket, the object
    // whose tag the coin looks for.
    CoinMove* BuildCoin(const std::string& coinPosition, bool withTarget = true) {
        std::string target = withTarget
            ? R"({"name": "Basket", "tag": "Player", "position": [0, 0, 20]},)"
            : "";
        std::string text = R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "CoinCounter", "tag": "CoinUI", "position": [360, 640, 0]},)" +
            target + R"(
            {"name": "Coin", "position": )" + coinPosition + R"(,
             "components": [{"type": "CoinMove", "_targetTag": "Player", "_distance": 5, "_moveSpeed": 5}]}
        ]})";
        auto doc = nlohmann::json::parse(text);
        auto errors = ContentLoader::CheckDocument(doc, "coins.scene.json", false);
        // The first error is read only when the check fails, so an empty list is no problem here.
        EXPECT_TRUE(errors.empty()) << errors.front().Message();
        auto roots = ContentLoader::BuildScene(doc, "coins.scene.json", engine->ActiveScene());
        // The coin is the last object in the document, so it has to stay last for this to find it.
        return roots.back()->GetComponent<CoinMove>();
    }
};

TEST_F(CoinMoveTest, TheCounterPointIsTheWorldPointUnderTheCounter) {
    // The coin is placed far off, to show that the point comes from the camera, the counter and
    // _distance 5, not from the coin. No frame is needed, as it is worked out during the build.
    CoinMove* coin = BuildCoin("[40, 0, 40]");
    EXPECT_NEAR(coin->_targetPosition.x, 0.0f, 1e-4f);
    EXPECT_NEAR(coin->_targetPosition.y, 0.0f, 1e-4f);
    EXPECT_NEAR(coin->_targetPosition.z, 5.0f, 1e-4f);
}

TEST_F(CoinMoveTest, ACoinBornNearTheCounterPointSwitchesOffInItsFirstFrame) {
    // Half a unit from the counter point (0, 0, 5), which counts as arrived.
    CoinMove* coin = BuildCoin("[0, 0, 5.5]");
    engine->Frame();
    EXPECT_FALSE(coin->gameObject->ActiveSelf());
    EXPECT_TRUE(coin->gameObject->IsAlive());  // deactivated, not destroyed
}

TEST_F(CoinMoveTest, NearItsTargetACoinIsPulledTowardsTargetAndCounterInOneFrame) {
    CoinMove* coin = BuildCoin("[3, 0, 20]");
    engine->Frame();
    // Pulled at 5 a second to each, so towards the middle of basket (0, 0, 20)
    // and counter point (0, 0, 5) at 10 a second (in two pieces of 1/120 s).
    const float k = 1.0f - std::exp(-10.0f / 60.0f);
    const float x = 3.0f * (1 - k);
    const float z = 20.0f + (12.5f - 20.0f) * k;
    Vector3 p = coin->transform->Position();
    EXPECT_NEAR(p.x, x, 1e-4f);
    EXPECT_NEAR(p.z, z, 1e-4f);
    engine->RunSeconds(2);
    EXPECT_FALSE(coin->gameObject->ActiveSelf());  // arrived
}

// The same flight in game time whatever the frames: after 0.2 s a coin is in
// the same place at 15 frames a second as at 120.
TEST_F(CoinMoveTest, TheFlightIsTheSameAtEveryFrameRate) {
    std::vector<Vector3> after;
    for (int rate : {15, 120}) {
        CoinMove* coin = BuildCoin("[3, 0, 20]");
        for (int i = 0; i < rate / 5; ++i) engine->Frame(1.0 / rate);
        ASSERT_TRUE(coin->gameObject->ActiveSelf()) << rate << " fps: still flying";
        after.push_back(coin->transform->Position());
        Object::Destroy(coin->gameObject);
        engine->Frame();
    }
    EXPECT_NEAR(after[0].x, after[1].x, 1e-3f);
    EXPECT_NEAR(after[0].z, after[1].z, 1e-3f);
}

TEST_F(CoinMoveTest, WithoutItsTargetTheCoinFailsToSetUpAndStaysStill) {
    CoinMove* coin = BuildCoin("[3, 0, 20]", false);
    // The error is logged while the scene is built, before a frame has run.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "_targetTransform"));
    engine->RunFrames(10);
    Vector3 p = coin->transform->Position();
    // From this same spot, a coin with a target moves in its first frame.
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.z, 20.0f);
    EXPECT_TRUE(coin->gameObject->ActiveSelf());
}

}  // namespace
