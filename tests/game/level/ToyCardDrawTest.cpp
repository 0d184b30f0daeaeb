#include <array>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/render/DrawingFixture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiTestScene.h"
#include "game/level/ToyCardController.h"

using namespace engine;
using engine::render::PixelImage;

namespace {

bool Yellow(const uint8_t* p) { return p[0] > 170 && p[1] > 130 && p[2] < 110; }
bool Green(const uint8_t* p) { return p[1] > 110 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }

int CountIn(const PixelImage& img, const Rect& r, const std::function<bool(const uint8_t*)>& match) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height && match(img.At(x, y))) ++n;
    return n;
}

// The shipped card template in a row in the top-right corner, over a grey world that a camera
// looks at from in front of the canvas: a preview drawn in the world would cover the whole view.
class ToyCardDrawTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform->SetPosition({0, 0, -30});
        cam->AddComponent<Camera>()->clearColor = Color(0.5f, 0.5f, 0.5f);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform->SetRotation(glm::quatLookAtLH(glm::normalize(Vector3(0.2f, -1, 0.6f)), Vector3(0, 1, 0)));
        sun->AddComponent<Light>();
        Canvas* canvas = testing_support::MakeCanvas("Canvas");
        row = testing_support::MakeElement("Cards", canvas->transform, {{1, 1}, {1, 1}, {1, 1}, {120, 140}, {-24, -110}});
        auto* layout = row->gameObject->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 10;
        layout->childAlignment = HorizontalLayoutGroup::Alignment::Right;
    }
    RectTransform* Card(const std::string& toy) {
        auto& content = Engine::Current().System<ContentSystem>();
        GameObject* card = Instantiate(content.LoadTemplate("Cards/ToyCard"), row->transform);
        auto* controller = card->GetComponent<ToyCardController>();
        controller->toyName = toy;
        controller->previewObject = content.LoadTemplate("All Toys/" + toy);
        controller->toysCount = 2;
        return card->GetComponent<RectTransform>();
    }
    RectTransform* row = nullptr;
};

TEST_F(ToyCardDrawTest, EachCardShowsItsOwnToyAndNothingLeaksIntoTheWorld) {
    RectTransform* duck = Card("Duck");
    RectTransform* frog = Card("Frog");
    PixelImage img = Draw(2, "toy-cards");
    const Rect d = duck->WorldRect(), f = frog->WorldRect();
    EXPECT_LE(d.x + d.width, f.x) << "the cards overlap";
    const float cardPixels = d.width * d.height;
    EXPECT_GT(CountIn(img, d, Yellow), cardPixels * 0.05f);
    EXPECT_GT(CountIn(img, f, Green), cardPixels * 0.05f);
    // The frog's outline is yellow too, so only the green tells the cards' previews apart.
    EXPECT_EQ(CountIn(img, d, Green), 0);
    // Below the row only the grey backdrop: the enlarged previews are not drawn by the world camera.
    const Rect below{0, 0, static_cast<float>(img.width), d.y - 4};
    EXPECT_EQ(CountIn(img, below, Yellow) + CountIn(img, below, Green), 0);
}

// A 3D object draws right after its element's own graphic: the element's children lie over it,
// and a later canvas element over both.
TEST_F(ToyCardDrawTest, UiObjectsDrawBetweenTheirElementAndItsChildren) {
    auto panel = [](const std::string& name, Transform* parent, Vector2 size, Vector2 at, Color color) {
        RectTransform* rt = testing_support::MakeElement(name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, size, at});
        rt->gameObject->AddComponent<engine::Image>()->color = color;
        return rt;
    };
    Transform* canvas = row->transform->Parent();
    RectTransform* card = panel("Card", canvas, {200, 200}, {200, 200}, Color(1, 1, 1));
    panel("Badge", card->transform, {60, 60}, {170, 30}, Color(1, 0, 0));
    panel("Popup", canvas, {60, 60}, {150, 200}, Color(0, 0, 1));
    GameObject* cube = GameObject::Create("Cube", card->transform);
    cube->transform->SetLocalScale({190, 190, 190});  // nearly the whole card
    auto* m = cube->AddComponent<MeshRenderer>();
    m->shape = MeshShape::Box;
    m->material.baseColor = Color(0.1f, 0.9f, 0.1f);
    PixelImage img = Draw(1, "ui-object-order");
    // 360x640 at half scale: the card spans 50..150 on both axes.
    auto at = [&](int x, int y) { const uint8_t* p = img.At(x, y); return std::array<int, 3>{p[0], p[1], p[2]}; };
    const auto cubeColour = at(120, 100), badge = at(135, 65), popup = at(75, 100);
    EXPECT_TRUE(Green(img.At(120, 100))) << cubeColour[0] << "," << cubeColour[1] << "," << cubeColour[2];
    EXPECT_GT(badge[0], 200);
    EXPECT_LT(badge[1], 60);
    EXPECT_GT(popup[2], 200);
    EXPECT_LT(popup[1], 60);
}

}  // namespace
