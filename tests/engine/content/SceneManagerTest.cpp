/*
 * These tests load, unload and check three tiny scenes and watch which objects are alive
 * afterwards. LoadSceneNow takes effect before it returns, while the asynchronous load and unload
 * only take effect when a later engine frame runs, so those tests step frames by hand. Weak
 * references taken before a change tell whether an object survived it. The small components keep
 * an object across loads, wait for a load in a routine, or create an object during an unload.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "TestHarness.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Keeper : public Component {
public:
    bool keepAcrossLoads = false;
    void Awake() override {
        // This relies on the field being filled in before Awake. If it were filled in later, the
        // flag would still be false here and the object would go with its scene.
        if (keepAcrossLoads) Object::DontDestroyOnLoad(gameObject);
    }
};
CLAW_REGISTER_COMPONENT(Keeper) { t.Field("keepAcrossLoads", &Keeper::keepAcrossLoads); }

class LoadWaiter : public Component {
public:
    int buildIndex = 1;
    // -1 means the point has not been reached; the frames measured here are 1 and 2.
    long long issuedAt = -1;
    long long doneAt = -1;
    // Started from Start and not from Awake, so the load is issued inside a frame and not while
    // the test is adding the component.
    void Start() override { StartCoroutine(Load(this)); }
    static Routine Load(LoadWaiter* self) {
        self->issuedAt = Time::FrameCount();
        // The operation is held in a local variable, which lives in the routine's own frame and so
        // lasts through the wait. The load is additive, so the scene holding this component stays
        // and self is still valid on resuming.
        AsyncOperationPtr op = SceneManager::LoadSceneAsync(self->buildIndex, LoadSceneMode::Additive);
        co_await op;
        self->doneAt = Time::FrameCount();
    }
};

// Has a per-frame step, so one left behind by a freed scene would be called in the next frame.
class Ticker : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Leaves something behind when it goes, as a toy dropping a particle burst would.
class Litter : public Component {
public:
    // Runs in the middle of an unload. If the scene being unloaded is the active one, the new
    // object is headed for that very scene.
    void OnDestroy() override { GameObject::Create("Debris")->AddComponent<Ticker>(); }
};

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Three tiny scenes: a main one with a survivor, and two levels.
class SceneManagerTest : public EngineTest {
protected:
    EngineSettings MakeSettings() override {
        EngineSettings s = EngineTest::MakeSettings();
        if (assets.empty()) {
            assets = testing_support::MakeTempDir("scene-assets");
            // The order of this list gives the build indexes: Main is 0, Level1 is 1 and Level2 is
            // 2.
            Write(assets / "build.json",
                  R"({"scenes": ["scenes/Main.scene.json", "scenes/Level1.scene.json", "scenes/Level2.scene.json"]})");
            Write(assets / "scenes/Main.scene.json", R"({"objects": [
                {"name": "Save", "components": [{"type": "Keeper", "keepAcrossLoads": true}]},
                {"name": "Hud"}]})");
            Write(assets / "scenes/Level1.scene.json",
                  R"({"objects": [{"name": "Crane", "children": [{"name": "Claw"}]}, {"name": "Pit"}]})");
            Write(assets / "scenes/Level2.scene.json", R"({"objects": [{"name": "Machine"}]})");
        }
        s.assetsDir = assets.string();
        return s;
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(assets);
    }
    std::filesystem::path assets;
};

}  // namespace

TEST_F(SceneManagerTest, BuildListAndSingleLoad) {
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 3);
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Main");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 0);
    EXPECT_NE(GameObject::Find("Hud"), nullptr);
    // An index beyond the list of three comes back as an error in the result.
    auto errors = SceneManager::LoadSceneNow(7);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message().find("no scene at build index 7"), std::string::npos);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadSurvivesASingleLoad) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    Ref<GameObject> save = GameObject::Find("Save");
    Ref<GameObject> hud = GameObject::Find("Hud");
    // Both must be found at first, or the false hud below would prove nothing.
    ASSERT_TRUE(save && hud);
    ASSERT_TRUE(SceneManager::LoadSceneNow(2, LoadSceneMode::Single).empty());
    EXPECT_TRUE(save);
    EXPECT_FALSE(hud);
    // The kept object has left its old scene, yet it adds nothing to the scene count.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->name, "Level2");
    EXPECT_EQ(GameObject::Find("Save"), save.Get());
}

TEST_F(SceneManagerTest, AdditiveLoadCompletesOnALaterFrameAndIsAwaitable) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    auto* waiter = GameObject::Create("Loader")->AddComponent<LoadWaiter>();
    engine->Frame();  // Start issues the load
    // The first frame has count 1. The load is issued in it, but neither the new objects nor the
    // end of the wait may show up before the next frame.
    EXPECT_EQ(waiter->issuedAt, 1);
    EXPECT_EQ(GameObject::Find("Crane"), nullptr);
    EXPECT_EQ(waiter->doneAt, -1);
    engine->Frame();
    // The routine resumes in the same frame in which the load completes, not one later.
    EXPECT_EQ(waiter->doneAt, 2);
    EXPECT_NE(GameObject::Find("Crane"), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(1)->name, "Level1");
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Main");  // an additive load leaves the active scene alone
    ASSERT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr);
}

TEST_F(SceneManagerTest, UnloadRemovesOnlyThatScenesObjects) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    ASSERT_TRUE(SceneManager::LoadSceneNow(1, LoadSceneMode::Additive).empty());
    Ref<GameObject> claw = GameObject::Find("Claw");
    Ref<GameObject> hud = GameObject::Find("Hud");
    ASSERT_TRUE(claw);
    AsyncOperationPtr op = SceneManager::UnloadSceneAsync(1);
    // The call only files a request: until a frame runs, the operation is open and the objects are
    // alive.
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(claw);
    engine->Frame();
    EXPECT_TRUE(op->IsDone());
    // Claw is a child of Crane, so this shows that whole trees go and not just the top objects.
    EXPECT_FALSE(claw);
    EXPECT_EQ(GameObject::Find("Pit"), nullptr);
    EXPECT_TRUE(hud);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
}

TEST_F(SceneManagerTest, SetActiveSceneDecidesWhereNewObjectsGo) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    ASSERT_TRUE(SceneManager::LoadSceneNow(1, LoadSceneMode::Additive).empty());
    Scene* level = SceneManager::GetSceneByBuildIndex(1);
    ASSERT_TRUE(SceneManager::SetActiveScene(level));
    Ref<GameObject> toy = GameObject::Create("Toy");
    // The new object belongs to the active scene, which is why it disappears with that scene
    // below.
    EXPECT_EQ(toy->GetScene(), level);
    SceneManager::UnloadSceneAsync(level);
    // After this frame the level pointer must not be used, as the scene it points to is gone. The
    // active scene falls back to the one that remains.
    engine->Frame();
    EXPECT_FALSE(toy);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Main");
}

// Claw is due for removal twice in one frame, by its own request and with its scene. Both requests
// must be settled without an error in the log.
TEST_F(SceneManagerTest, ObjectsDestroyedInTheFrameOfAnUnloadAreRemovedOnce) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    ASSERT_TRUE(SceneManager::LoadSceneNow(1, LoadSceneMode::Additive).empty());
    SceneManager::UnloadSceneAsync(1);
    Object::Destroy(GameObject::Find("Claw"));  // asked before the unload frees it
    engine->Frame();
    EXPECT_EQ(GameObject::Find("Crane"), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneUnloadsDoNotOutliveIt) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    ASSERT_TRUE(SceneManager::LoadSceneNow(1, LoadSceneMode::Additive).empty());
    Scene* level = SceneManager::GetSceneByBuildIndex(1);
    // Making the level active matters: it sends the debris created during the unload into the
    // scene that is being freed.
    ASSERT_TRUE(SceneManager::SetActiveScene(level));
    GameObject::Find("Pit")->AddComponent<Litter>();
    SceneManager::UnloadSceneAsync(level);
    engine->Frame();
    engine->Frame();  // nothing of the freed scene may still be ticked
    EXPECT_EQ(GameObject::Find("Debris"), nullptr);
    // Searches by type as well, in case the object lived on under another name.
    EXPECT_EQ(engine->FindObjectOfType<Ticker>(true), nullptr);
}

// Start-up checks a scene and then loads it: the load builds the document the
// check passed, and only that one load; a scene checked again and found broken
// is never built from an older, sound reading.
TEST_F(SceneManagerTest, ALoadBuildsTheCheckedSceneOnceAndNeverAStaleOne) {
    ASSERT_TRUE(SceneManager::CheckScene(1).empty());
    ASSERT_NE(SceneManager::CheckedScene(1), nullptr);
    ASSERT_TRUE(SceneManager::LoadSceneNow(1).empty());
    EXPECT_NE(GameObject::Find("Claw"), nullptr);
    // The load has used up the checked document. The next load must therefore read the file again,
    // which is why Rebuilt appears below.
    EXPECT_EQ(SceneManager::CheckedScene(1), nullptr);

    Write(assets / "scenes/Level1.scene.json", R"({"objects": [{"name": "Rebuilt"}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow(1).empty());
    EXPECT_NE(GameObject::Find("Rebuilt"), nullptr);
    EXPECT_EQ(GameObject::Find("Claw"), nullptr);

    ASSERT_TRUE(SceneManager::CheckScene(2).empty());
    Write(assets / "scenes/Level2.scene.json", R"({"objects": [{"name": "Machine", "components": [{"type": "Nope"}]}]})");
    // The second check fails and must also drop the document kept by the first. Otherwise the load
    // below would build the sound Machine although the file is now broken.
    EXPECT_FALSE(SceneManager::CheckScene(2).empty());
    EXPECT_EQ(SceneManager::CheckedScene(2), nullptr);
    const auto errors = SceneManager::LoadSceneNow(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message().find("unknown component type 'Nope'"), std::string::npos) << errors[0].Message();
    EXPECT_EQ(GameObject::Find("Machine"), nullptr);
}
