/*
 * Checks who owns the shared instance as components are added and destroyed. Each test adds Hub
 * components to new objects, then reads the static Instance, which must yield the first live
 * claimant or null.
 */
#include "game/util/MonoSingletons.h"

#include "TestHarness.h"
#include "engine/core/Engine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Hub : public MonoSingletons<Hub> {};

class MonoSingletonsTest : public EngineTest {};

TEST_F(MonoSingletonsTest, TheFirstClaimsAndASecondLeavesItAndStaysAlive) {
    Hub* first = GameObject::Create("First")->AddComponent<Hub>();
    GameObject* secondObject = GameObject::Create("Second");
    Hub* second = secondObject->AddComponent<Hub>();
    // Frames run before the checks so that a removal of the second component put off to a later
    // frame would show.
    engine->RunFrames(2);
    EXPECT_EQ(Hub::Instance(), first);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(secondObject->GetComponent<Hub>(), second);
}

TEST_F(MonoSingletonsTest, ADestroyedInstanceReadsEmptyAndIsLoggedThenTheNextOneClaims) {
    GameObject* firstObject = GameObject::Create("First");
    firstObject->AddComponent<Hub>();
    Object::Destroy(firstObject);
    engine->RunFrames(1);
    EXPECT_EQ(Hub::Instance(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Hub MonoSingletons is null"));
    Hub* next = GameObject::Create("Next")->AddComponent<Hub>();
    // No frame runs after Next is added, so its claim must already hold at this read.
    EXPECT_EQ(Hub::Instance(), next);
}

TEST_F(MonoSingletonsTest, ReadingALiveInstanceLogsNothing) {
    GameObject::Create("Only")->AddComponent<Hub>();
    // Drops messages from the set-up, leaving only what the read itself logs.
    log->Clear();
    ASSERT_NE(Hub::Instance(), nullptr);
    EXPECT_TRUE(log->Entries().empty());
}

}  // namespace
