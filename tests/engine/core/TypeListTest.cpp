// FindObjectsOfType answers from per-type lists kept as components come and
// go; every answer must be the one a scan of all components gives.
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Outline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

// A Wheel is also a Part, so a single component can belong to several lists at once.
class Part : public Component {};
class Wheel : public Part {};
// Component is not the first base: the object as a Labelled sits at another
// address than the object as a Component.
struct Labelled {
    virtual ~Labelled() = default;
    // Read back through a listed pointer. A pointer not adjusted from one base to the other would
    // hardly find 7 here.
    int label = 7;
};
class Sign : public Labelled, public Component {};

// Compares whole vectors, so the order must agree as well as the members. The query for a single
// object must give the first of the list, or null when the list is empty.
template <class T> void ExpectSameAsScan(Engine& e, const std::string& when) {
    for (bool inactive : {false, true}) {
        SCOPED_TRACE(when + (inactive ? ", inactive included" : ", active only"));
        const std::vector<T*> listed = e.FindObjectsOfType<T>(inactive);
        EXPECT_EQ(listed, e.template ScanObjectsOfType<T>(inactive));
        T* first = listed.empty() ? nullptr : listed.front();
        EXPECT_EQ(e.FindObjectOfType<T>(inactive), first);
    }
}

class TypeListTest : public testing_support::EngineTest {
protected:
    // After the first call the lists of all five types have been asked for, so later calls check
    // lists kept through changes rather than freshly gathered ones.
    void ExpectAllSameAsScan(const std::string& when) {
        ExpectSameAsScan<Part>(*engine, when);
        ExpectSameAsScan<Wheel>(*engine, when);
        ExpectSameAsScan<Sign>(*engine, when);
        ExpectSameAsScan<Labelled>(*engine, when);
        ExpectSameAsScan<Component>(*engine, when);
    }
};

}  // namespace

TEST_F(TypeListTest, ListsMatchAScanThroughEveryKindOfChange) {
    GameObject* cart = GameObject::Create("Cart");
    cart->AddComponent<Part>();
    GameObject* axle = GameObject::Create("Axle", cart->transform);
    Wheel* left = axle->AddComponent<Wheel>();
    Sign* sign = cart->AddComponent<Sign>();
    // Part's list is gathered now; Wheel's and Sign's on their first query below.
    ExpectSameAsScan<Part>(*engine, "gathered");
    // Part's list exists by now, so it has to take in this late arrival, which is a Part only by
    // inheritance.
    Wheel* right = axle->AddComponent<Wheel>();
    GameObject* spare = GameObject::Create("Spare");
    Wheel* spareWheel = spare->AddComponent<Wheel>();
    ExpectAllSameAsScan("added");
    ASSERT_EQ(engine->FindObjectsOfType<Labelled>().size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<Labelled>()[0]->label, 7);
    // The cast moves the pointer to the other base, so this compares the address that a Labelled
    // query must return.
    EXPECT_EQ(engine->FindObjectsOfType<Labelled>()[0], static_cast<Labelled*>(sign));

    left->SetEnabled(false);
    ExpectAllSameAsScan("a component disabled");
    cart->SetActive(false);
    ExpectAllSameAsScan("the parent switched off");
    // The spare object is active itself. The move alone makes it inactive, because the cart above
    // its new parent is switched off.
    spare->transform->SetParent(axle->transform);
    ExpectAllSameAsScan("moved under a switched-off parent");
    cart->SetActive(true);
    left->SetEnabled(true);
    ExpectAllSameAsScan("switched on again");

    // Destroying is deferred, so the lists are compared once while the component still waits for
    // the end of the frame and once after it has gone.
    Object::Destroy(right);
    ExpectAllSameAsScan("destroy asked for");
    engine->Frame();
    ExpectAllSameAsScan("destroyed at the end of the frame");
    // No frame runs between this and the next check, so the lists must drop the component during
    // the call itself.
    engine->DestroyImmediate(spareWheel);
    ExpectAllSameAsScan("destroyed at once");
    // The left wheel goes with the axle, and so does the spare object that was moved under it. The
    // right and spare wheels went before, so no Wheel remains, even with inactive ones included.
    Object::Destroy(axle);
    engine->Frame();
    ExpectAllSameAsScan("a subtree destroyed");
    EXPECT_TRUE(engine->FindObjectsOfType<Wheel>(true).empty());

    Scene* other = engine->CreateScene("Other");
    GameObject* crate = engine->CreateObject("Crate", nullptr, other);
    crate->AddComponent<Wheel>();
    crate->AddComponent<Sign>();
    ExpectAllSameAsScan("a second scene filled");
    // Unloading takes the crate's Wheel and Sign with it, without a frame in between. Only the
    // cart's Sign in the first scene is left.
    engine->UnloadScene(other);
    ExpectAllSameAsScan("the second scene unloaded");
    EXPECT_EQ(engine->FindObjectsOfType<Sign>(true), std::vector<Sign*>{sign});
}

// The shipped scenes: what the renderer, cameras and canvases ask for each
// frame, after a scene load, while playing, and after loading another scene.
TEST_F(TypeListTest, ListsMatchAScanAcrossSceneLoads) {
    auto expectAll = [this](const std::string& when) {
        ExpectSameAsScan<MeshRenderer>(*engine, when);
        ExpectSameAsScan<Rope>(*engine, when);
        ExpectSameAsScan<Outline>(*engine, when);
        ExpectSameAsScan<Camera>(*engine, when);
        ExpectSameAsScan<ParticleSystem>(*engine, when);
        ExpectSameAsScan<Canvas>(*engine, when);
        ExpectSameAsScan<Rigidbody>(*engine, when);
        ExpectSameAsScan<Component>(*engine, when);
    };
    // An empty result is taken as a successful load; anything else ends the test here.
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    expectAll("the main scene loaded");
    for (int i = 0; i < 120; ++i) engine->Frame();
    expectAll("two seconds of play");
    // These make sure that the comparisons above had something to compare, since two empty lists
    // would match as well.
    EXPECT_FALSE(engine->FindObjectsOfType<MeshRenderer>().empty());
    EXPECT_FALSE(engine->FindObjectsOfType<Rigidbody>().empty());
    EXPECT_FALSE(engine->FindObjectsOfType<Canvas>().empty());
    // Loads the same scene over the one being played, so the lists must let go of the old objects
    // and take in their replacements.
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    for (int i = 0; i < 10; ++i) engine->Frame();
    expectAll("the main scene loaded again");
    ASSERT_TRUE(SceneManager::LoadSceneNow(1).empty());
    for (int i = 0; i < 10; ++i) engine->Frame();
    expectAll("the claw machine's scene loaded");
}
