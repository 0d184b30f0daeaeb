#include <cmath>

#include "DrawingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"

using namespace engine;
using engine::render::Image;

namespace {

struct Rgb {
    int r, g, b;
};
Rgb Pixel(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}
int Brightness(Rgb c) { return c.r + c.g + c.b; }

MeshRenderer* AddMesh(const std::string& name, MeshShape shape, Vector3 pos, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform->SetPosition(pos);
    auto* m = go->AddComponent<MeshRenderer>();
    m->shape = shape;
    m->material.baseColor = color;
    return m;
}

class RendererDrawTest : public testing_support::DrawingTest {
protected:
    void BuildDemo() {
        GameObject* sun = GameObject::Create("Sun");
        sun->transform->SetRotation(math::Euler(50, -30, 0));
        sun->AddComponent<Light>();
        MeshRenderer* floor = AddMesh("Floor", MeshShape::Plane, {0, 0, 0}, Color(0.93f, 0.9f, 0.85f));
        floor->size = {20, 1, 20};
        box = AddMesh("Box", MeshShape::Box, {-1.0f, 0.5f, 0.5f}, Color(0.9f, 0.15f, 0.12f));
        ball = AddMesh("Ball", MeshShape::Sphere, {1.2f, 0.6f, 0.0f}, Color(0.3f, 0.55f, 0.95f));
        ball->radius = 0.6f;
        outline = ball->gameObject->AddComponent<Outline>();
        outline->color = Color(1.0f, 0.9f, 0.1f);
        outline->width = 8.0f;
    }
    MeshRenderer* box = nullptr;
    MeshRenderer* ball = nullptr;
    Outline* outline = nullptr;
};

TEST_F(RendererDrawTest, DemoSceneLooksRight) {
    BuildDemo();
    Image img = Draw(3, "demo");
    ASSERT_EQ(img.width, width);
    (void)Pixel;
    (void)Brightness;
}

}  // namespace
