#include "game/util/CoroutineChainItem.h"

#include "RoutineTrace.h"
#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/util/CoroutineTemplate.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::ExpectValues;
using testing_support::RoutineTrace;

namespace {

class CoroutineChainItemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Component>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Frame(0.25);
    }
    Component* host = nullptr;
    RoutineTrace a, c;
    std::vector<long long> waited;
};

TEST_F(CoroutineChainItemTest, ItemsRunInTurnAndALinkedStartedItemResumesWhereItStopped) {
    {
        // Nobody keeps the items: a running chain holds itself.
        auto head = CoroutineTemplate::LerpCoroutine(host, true, 0.5f, 0.0f, 1.0f, a.Record());
        auto wait = head->Then(CoroutineTemplate::WaitAndDoCoroutine(
            host, 0.25f, [this] { waited.push_back(Time::FrameCount()); }, false));
        auto tail = wait->Then(CoroutineTemplate::LerpCoroutine(host, 0.5f, 10.0f, 20.0f, c.Record()));
        EXPECT_EQ(head->nextCoroutine, wait);
        EXPECT_EQ(tail->ParrentCoroutine(), wait);
        EXPECT_EQ(wait->ParrentCoroutine(), head);
    }
    Step(8);
    // The head's routine ends one frame after its last value (frame 3); the wait then starts and
    // fires 0.25 s later; the tail, stopped right after its first value, continues from there.
    ExpectValues(a.values, {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}});
    EXPECT_EQ(waited, (std::vector<long long>{4}));
    ExpectValues(c.values, {{0, 10.0f}, {4, 15.0f}, {5, 20.0f}});
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

TEST_F(CoroutineChainItemTest, StoppingAChainItemLetsItsRoutineFinishButNeverStartsTheNext) {
    auto head = CoroutineTemplate::LerpCoroutine(host, true, 0.5f, 0.0f, 1.0f, a.Record(), a.End());
    head->Then(CoroutineTemplate::WaitAndDoCoroutine(host, 0.0f, [this] { waited.push_back(Time::FrameCount()); }, false));
    Step();
    head->Stop();
    Step(6);
    ExpectValues(a.values, {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}});
    EXPECT_EQ(a.ends, (std::vector<long long>{2}));
    EXPECT_TRUE(waited.empty());
}

TEST_F(CoroutineChainItemTest, AChainNotHeadedWaitsForStartAndStopBeforeThatDoesNothing) {
    auto head = CoroutineTemplate::LerpCoroutine(host, false, 0.25f, 0.0f, 1.0f, a.Record());
    head->Then(CoroutineTemplate::DoAfterNextFrameCoroutine(host, [this] { waited.push_back(Time::FrameCount()); }, false));
    head->Stop();
    EXPECT_EQ(head->Handle(), nullptr);
    Step(3);
    EXPECT_TRUE(a.values.empty());
    head->Start();
    Step(4);
    // Values in frames 3 and 4, the head ends in 5, and the next item waits one more frame.
    ExpectValues(a.values, {{3, 0.0f}, {4, 1.0f}});
    EXPECT_EQ(waited, (std::vector<long long>{6}));
}

TEST_F(CoroutineChainItemTest, AChainItemMadeFromAnotherSharesItsRoutine) {
    auto plain = CoroutineTemplate::LerpCoroutine(host, 1.0f, 0.0f, 1.0f, a.Record());
    Step();
    auto copy = std::make_shared<CoroutineChainItem>(*plain);
    EXPECT_TRUE(copy->routine == plain->routine);
    EXPECT_EQ(copy->Handle(), nullptr);  // the run is not copied
    EXPECT_EQ(copy->host.Get(), host);
}

}  // namespace
