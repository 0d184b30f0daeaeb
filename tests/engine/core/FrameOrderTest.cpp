#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/Engine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
public:
    std::string id;
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override {
        Rec("Update");
        if (!routineStarted) {
            routineStarted = true;
            StartCoroutine(Tick(this));
        }
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void Rec(const std::string& what) { if (g_calls) g_calls->push_back(id + ":" + what); }
    static Routine Tick(Recorder* self) {
        for (;;) {
            co_await NextFrame{};
            self->Rec("Routine");
        }
    }
    bool routineStarted = false;
};

class FrameOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_calls = nullptr;
    }
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(FrameOrderTest, FirstFramesFollowTheContract) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->id = "A";
    // AddComponent on an active object runs creation and enable at once.
    EXPECT_EQ(calls, (std::vector<std::string>{":Awake", ":OnEnable"}));  // id is set after they ran
    calls.clear();
    engine->Frame(0.02);  // exactly one fixed step is due
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
    calls.clear();
    engine->Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:FixedUpdate", "A:Update", "A:Routine", "A:LateUpdate"}));
    calls.clear();
    Object::Destroy(go);
    engine->Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:FixedUpdate", "A:Update", "A:Routine", "A:LateUpdate", "A:OnDisable",
                                               "A:OnDestroy"}));
    EXPECT_FALSE(Ref<GameObject>(go));
}
