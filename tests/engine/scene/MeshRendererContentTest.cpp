/*
 * Checks how a mesh renderer written as JSON reaches the component, and what the checker reports
 * when its shape or material is wrong. SceneWith wraps the mesh fields in a one-object scene. The
 * good document is checked and then built, while the bad ones go no further than the check.
 */
#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Works on a copy, so the caller's fields stay without the added type. The extra braces make the
// objects and components entries arrays with one element.
nlohmann::json SceneWith(const nlohmann::json& mesh) {
    nlohmann::json c = mesh;
    c["type"] = "MeshRenderer";
    return {{"objects", {{{"name", "Toy"}, {"components", {c}}}}}};
}

class MeshRendererContentTest : public EngineTest {};

TEST_F(MeshRendererContentTest, ShapesAndMaterialsAreAuthoredByName) {
    auto doc = SceneWith({{"shape", "Capsule"}, {"radius", 0.3}, {"height", 1.2},
                          {"material", {{"baseColor", "#E04040"}, {"roughness", 0.25}, {"transparent", true}, {"alpha", 0.4}}}});
    ASSERT_TRUE(ContentLoader::CheckDocument(doc, "toy.json", false).empty());
    // Uses the active scene when there is one and otherwise creates one, since building needs a
    // scene to put the objects in.
    auto roots = ContentLoader::BuildScene(doc, "toy.json", engine->ActiveScene() ? engine->ActiveScene() : engine->CreateScene("t"));
    ASSERT_EQ(roots.size(), 1u);
    auto* m = roots[0]->GetComponent<MeshRenderer>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shape, MeshShape::Capsule);
    EXPECT_FLOAT_EQ(m->height, 1.2f);
    // The first two hex digits are red: 0xE0 is 224, and 224 / 255 is about 0.878.
    EXPECT_NEAR(m->material.baseColor.r, 0xE0 / 255.0f, 1e-3);
    EXPECT_FLOAT_EQ(m->material.roughness, 0.25f);
    EXPECT_TRUE(m->IsTransparent());
    EXPECT_FLOAT_EQ(m->material.metallic, 0.0f);  // keys left out keep their defaults
}

TEST_F(MeshRendererContentTest, BadShapesAndMaterialKeysNameTheFieldAndTheProblem) {
    struct Case {
        nlohmann::json mesh;
        const char* fragment;
    } cases[] = {
        {{{"shape", "Pyramid"}}, "'Pyramid'"},
        {{{"shape", 12}}, "expected a shape"},
        {{{"material", {{"shine", 1}}}}, "unknown material key 'shine'"},
        {{{"material", {{"roughness", "high"}}}}, "roughness"},
        {{{"material", "red"}}, "expected a material object"},
    };
    for (const auto& c : cases) {
        auto errors = ContentLoader::CheckDocument(SceneWith(c.mesh), "toy.json", false);
        // With one mistake per mesh, a second error would mean the checker reports the same fault
        // twice.
        ASSERT_EQ(errors.size(), 1u) << c.mesh.dump();
        std::string msg = errors[0].Message();
        EXPECT_NE(msg.find("toy.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.fragment), std::string::npos) << msg;
    }
}

}  // namespace
