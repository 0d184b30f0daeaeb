#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "DrawingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rope/Rope.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "engine/scene/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::render::PixelImage;

namespace {

struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const PixelImage& img, Vector2 p) {
    int x = std::clamp(static_cast<int>(p.x), 0, img.width - 1);
    int y = std::clamp(static_cast<int>(p.y), 0, img.height - 1);
    const uint8_t* px = img.At(x, y);
    return {px[0], px[1], px[2]};
}
int Brightness(Rgb c) { return c.r + c.g + c.b; }
bool IsRed(Rgb c) { return c.r > 90 && c.r > c.g * 2 + 20 && c.r > c.b * 2 + 20; }
bool IsOutlineYellow(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 90; }

MeshRenderer* AddMesh(const std::string& name, MeshShape shape, Vector3 pos, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform->SetPosition(pos);
    auto* m = go->AddComponent<MeshRenderer>();
    m->shape = shape;
    m->material.baseColor = color;
    return m;
}

// A floor, a red box and an outlined blue ball under a sun shining towards
// the camera's right, and a dark label across the top of the screen.
class RendererDrawTest : public testing_support::DrawingTest {
protected:
    void BuildDemo() {
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform->SetPosition({0, 4, -7});
        cam->transform->SetRotation(glm::quatLookAtLH(glm::normalize(Vector3(0, -3.5f, 7)), Vector3(0, 1, 0)));
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 50;
        camera->clearColor = Color(0.62f, 0.78f, 0.93f);

        GameObject* sun = GameObject::Create("Sun");
        lightDir = glm::normalize(Vector3(0.6f, -1.0f, -0.5f));
        sun->transform->SetRotation(glm::quatLookAtLH(lightDir, Vector3(0, 1, 0)));
        sun->AddComponent<Light>();

        MeshRenderer* floor = AddMesh("Floor", MeshShape::Plane, {0, 0, 0}, Color(0.93f, 0.9f, 0.85f));
        floor->size = {30, 1, 30};
        box = AddMesh("Box", MeshShape::Box, {-1.2f, 0.5f, 0.5f}, Color(0.9f, 0.15f, 0.12f));
        ball = AddMesh("Ball", MeshShape::Sphere, {1.3f, 0.6f, 1.5f}, Color(0.3f, 0.55f, 0.95f));
        ball->radius = 0.6f;
        outline = ball->gameObject->AddComponent<Outline>();
        outline->color = Color(1.0f, 0.9f, 0.1f);
        outline->width = 10.0f;

        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<Canvas>();
        GameObject* labelGo = GameObject::Create("Title", canvasGo->transform);
        labelRect = labelGo->AddComponent<RectTransform>();
        labelRect->anchorMin = labelRect->anchorMax = {0.5f, 1.0f};
        labelRect->pivot = {0.5f, 1.0f};
        labelRect->anchoredPosition = {0, -60};
        labelRect->sizeDelta = {600, 120};
        label = labelGo->AddComponent<Text>();
        label->text = "Claw Crane";
        label->fontSize = 80;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color(0.1f, 0.1f, 0.2f);
    }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Where the floor point under `p` lies along the sun's rays.
    Vector3 ShadowOnFloor(Vector3 p) const { return p + lightDir * (p.y / -lightDir.y); }
    // Dark pixels inside a rectangle of the picture.
    int DarkPixels(const PixelImage& img, const Rect& r) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (Brightness(PixelAt(img, {x, y})) < 200) ++n;
        return n;
    }

    // The renderer closed and opened afresh, so the next frame keeps nothing from earlier ones.
    testing::AssertionResult Reopen() {
        graphics.Close();
        std::string error;
        engine::render::GraphicsOptions o;
        o.offscreen = true;
        o.width = width;
        o.height = height;
        if (graphics.Open(o, error)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << error;
    }
    static size_t Differing(const PixelImage& a, const PixelImage& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
        return n;
    }

    Camera* camera = nullptr;
    Vector3 lightDir;
    MeshRenderer* box = nullptr;
    MeshRenderer* ball = nullptr;
    Outline* outline = nullptr;
    RectTransform* labelRect = nullptr;
    Text* label = nullptr;
};

TEST_F(RendererDrawTest, LitBoxIsRedAndItsFacesAreShadedDifferently) {
    BuildDemo();
    PixelImage img = Draw(2, "demo");
    ASSERT_EQ(img.width, width);
    Vector3 c = box->transform->Position();
    Rgb top = PixelAt(img, ScreenOf(c + Vector3(0, 0.5f, 0)));
    Rgb front = PixelAt(img, ScreenOf(c + Vector3(0, 0, -0.5f)));
    EXPECT_TRUE(IsRed(top)) << top.r << "," << top.g << "," << top.b;
    EXPECT_TRUE(IsRed(front)) << front.r << "," << front.g << "," << front.b;
    // The sun comes from above: the top face is brighter than the one facing the camera.
    EXPECT_GT(top.r, front.r + 15);
}

TEST_F(RendererDrawTest, ShadowsFallOnTheFloorAwayFromTheSun) {
    BuildDemo();
    PixelImage img = Draw(2, "shadow");
    Vector3 c = box->transform->Position();
    // Where the sun's ray past the box's upper front corner meets the floor.
    Vector3 shadowPoint = ShadowOnFloor(c + Vector3(0.3f, 0.4f, -0.3f));
    Vector3 litPoint = shadowPoint + Vector3(0, 0, -2.0f);  // nearer the camera, nothing above it
    Rgb shadow = PixelAt(img, ScreenOf(shadowPoint));
    Rgb lit = PixelAt(img, ScreenOf(litPoint));
    EXPECT_LT(Brightness(shadow) + 90, Brightness(lit)) << Brightness(shadow) << " vs " << Brightness(lit);
    // Switching the shadows off brings the floor's light back.
    box->castShadows = false;
    PixelImage without = Draw(1, "no-shadow");
    EXPECT_GT(Brightness(PixelAt(without, ScreenOf(shadowPoint))), Brightness(shadow) + 60);
}

// A scene at rest keeps last frame's shadow map; a caster that moves takes its shadow along.
TEST_F(RendererDrawTest, ShadowFollowsACasterThatMovesAfterAStillFrame) {
    BuildDemo();
    Draw(2, "still");
    const Vector3 from = box->transform->Position();
    const Vector3 to = from + Vector3(0, 0, 2.5f);
    box->transform->SetPosition(to);
    PixelImage img = Draw(1, "moved");
    auto shade = [&](Vector3 corner) { return Brightness(PixelAt(img, ScreenOf(ShadowOnFloor(corner)))); };
    // Under the box where it stands now there is shade; where it stood, the floor is lit again.
    EXPECT_LT(shade(to + Vector3(0.3f, 0.4f, -0.3f)) + 90, shade(from + Vector3(0.3f, 0.4f, -0.3f)));
}

// The renderer keeps each renderer's meshes while its geometry stays; a changed shape or size must
// show at once, and shadows switched on later must fall.
TEST_F(RendererDrawTest, ChangedGeometryAndLateShadowsShowOnTheNextFrame) {
    BuildDemo();
    box->castShadows = false;
    const Vector3 c = box->transform->Position();
    const Vector2 beside = ScreenOf(c + Vector3(0.9f, 0, 0));  // outside the box, inside a wider one
    const Vector2 shadowPoint = ScreenOf(ShadowOnFloor(c + Vector3(0.3f, 0.4f, -0.3f)));
    PixelImage before = Draw(2, "geometry-before");
    EXPECT_FALSE(IsRed(PixelAt(before, beside)));
    const int unshadowed = Brightness(PixelAt(before, shadowPoint));
    box->size = Vector3(2.2f, 1, 1);
    box->castShadows = true;
    PixelImage wider = Draw(1, "geometry-wider");
    EXPECT_TRUE(IsRed(PixelAt(wider, beside)));
    EXPECT_LT(Brightness(PixelAt(wider, shadowPoint)) + 60, unshadowed);
    box->shape = MeshShape::Sphere;
    box->radius = 0.3f;
    EXPECT_FALSE(IsRed(PixelAt(Draw(1, "geometry-ball"), beside)));
}

// While few casters move, those that have lain still a while are kept in a layer of their own and
// the others drawn over a copy of it; the picture must be the one a shadow map drawn whole gives, also after a caster
// of the kept layer starts to move and one that moved comes to rest.
TEST_F(RendererDrawTest, ShadowsOfMovingAndStillCastersMatchAMapDrawnWhole) {
    BuildDemo();
    MeshRenderer* post = AddMesh("Post", MeshShape::Cylinder, {0.2f, 0.5f, 2.5f}, Color(0.2f, 0.7f, 0.3f));
    post->radius = 0.25f;
    // Moves stay within the floor, so the light's box around the casters stays as it is. Casters
    // join the kept layer after lying still for half a second.
    Draw(40, "layer-still");
    box->transform->SetPosition(box->transform->Position() + Vector3(0.6f, 0, 0));
    Draw(1, "layer-box-moves");
    box->transform->SetPosition(box->transform->Position() + Vector3(0, 0, 0.8f));
    Draw(1, "layer-box-moves-again");
    post->transform->SetPosition(post->transform->Position() + Vector3(-1.5f, 0, 0));
    const PixelImage kept = Draw(1, "layer-post-moves-box-rests");
    // A fresh renderer draws the same scene's map whole.
    ASSERT_TRUE(Reopen());
    const PixelImage whole = Draw(1, "layer-whole");
    ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
    EXPECT_EQ(Differing(kept, whole), 0u);
    // And the moved post's shadow lies where the post stands now.
    const Vector3 shade = ShadowOnFloor(post->transform->Position() + Vector3(0, 0.3f, 0));
    EXPECT_LT(Brightness(PixelAt(kept, ScreenOf(shade))) + 60,
              Brightness(PixelAt(kept, ScreenOf(shade + Vector3(0, 0, -2.5f)))));
}

// Uniforms already holding a value are not sent again: every change between two frames (the view,
// the light, the ambient light, materials, the outline, the backdrop) must still show, as a fresh
// renderer draws the same scene.
TEST_F(RendererDrawTest, ChangesBetweenFramesDrawAsAFreshRendererDrawsThem) {
    BuildDemo();
    auto* look = GameObject::Create("Look")->AddComponent<RenderSettings>();
    Light* sun = Light::Main();
    ASSERT_NE(sun, nullptr);
    Draw(3, "uniforms-before");
    camera->transform->SetPosition({0.5f, 4.5f, -6.5f});
    camera->fieldOfView = 44;
    camera->clearColor = Color(0.85f, 0.7f, 0.6f);
    sun->color = Color(1.0f, 0.8f, 0.6f);
    sun->intensity = 1.3f;
    sun->shadowStrength = 0.5f;
    sun->shadowSoftness = 2.5f;
    look->skyColor = Color(0.5f, 0.9f, 0.6f);
    look->groundColor = Color(0.3f, 0.2f, 0.5f);
    look->ambientIntensity = 0.9f;
    box->material.roughness = 0.1f;
    box->material.metallic = 0.5f;
    box->material.emission = Color(0.2f, 0.0f, 0.1f);
    ball->material.roughness = 0.95f;
    outline->color = Color(0.2f, 1.0f, 0.3f);
    outline->width = 6.0f;
    label->color = Color(0.8f, 0.1f, 0.1f);
    const PixelImage changed = Draw(1, "uniforms-changed");
    ASSERT_TRUE(Reopen());
    const PixelImage fresh = Draw(1, "uniforms-fresh");
    ASSERT_EQ(changed.rgba.size(), fresh.rgba.size());
    EXPECT_EQ(Differing(changed, fresh), 0u);
}

// The shadow map draws stand-ins (coarser round shapes, solids without their far faces); each kind
// of caster must still darken the floor beneath it, a plane even when its back faces the sun.
TEST_F(RendererDrawTest, EveryKindOfCasterShadowsTheFloor) {
    struct Case {
        const char* name;
        MeshShape shape;
        float radius;
        Vector3 size;
        Vector3 euler;
    };
    const Case cases[] = {
        {"small ball", MeshShape::Sphere, 0.2f, Vector3(1), Vector3(0)},
        {"capsule", MeshShape::Capsule, 0.15f, Vector3(1), Vector3(0, 0, 90)},
        {"plane facing down", MeshShape::Plane, 0.5f, Vector3(0.6f, 1, 0.6f), Vector3(180, 0, 0)},
    };
    BuildDemo();
    box->gameObject->SetActive(false);
    ball->gameObject->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer* caster = AddMesh(c.name, c.shape, {-0.5f, 0.8f, 0.0f}, Color(0.9f, 0.15f, 0.12f));
        caster->radius = c.radius;
        caster->height = 0.8f;
        caster->size = c.size;
        caster->transform->SetRotation(math::Euler(c.euler.x, c.euler.y, c.euler.z));
        Vector2 under = ScreenOf(ShadowOnFloor(caster->transform->Position()));
        int shadowed = Brightness(PixelAt(Draw(2, c.name), under));
        caster->castShadows = false;
        int lit = Brightness(PixelAt(Draw(1, c.name), under));
        EXPECT_GT(lit, shadowed + 60) << shadowed << " vs " << lit;
        caster->gameObject->SetActive(false);
    }
}

// Balls are traced per pixel against the true sphere, which must meet other surfaces where the
// sphere does: a panel through its middle shows only beside it, a panel before it hides it, and
// its outline is the sphere's, seen through either kind of camera.
TEST_F(RendererDrawTest, BallMeetsOtherSurfacesWhereTheSphereDoes) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        GameObject* cam = GameObject::Create("Camera");
        cam->transform->SetPosition({0, 1, -6});
        camera = cam->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 2.0f;
        camera->clearColor = Color(0.1f, 0.1f, 0.1f);
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>()->shadows = false;
        MeshRenderer* ball = AddMesh("Ball", MeshShape::Sphere, {0, 1, 0}, Color(0.2f, 0.4f, 0.95f));
        ball->radius = 0.5f;
        MeshRenderer* panel = AddMesh("Panel", MeshShape::Box, {0, 1, 0}, Color(0.9f, 0.15f, 0.12f));
        panel->size = {3, 3, 0.05f};

        PixelImage through = Draw(2, "ball-through-panel");
        for (float x : {0.0f, 0.3f, -0.42f}) {
            Rgb c = PixelAt(through, ScreenOf({x, 1, 0}));
            EXPECT_GT(c.b, c.r + 60) << "ball at " << x << ": " << c.r << "," << c.g << "," << c.b;
        }
        EXPECT_TRUE(IsRed(PixelAt(through, ScreenOf({0.58f, 1, 0}))));
        EXPECT_TRUE(IsRed(PixelAt(through, ScreenOf({0, 1.58f, 0}))));

        panel->transform->SetPosition({0, 1, -0.7f});
        PixelImage before = Draw(1, "panel-before-ball");
        EXPECT_TRUE(IsRed(PixelAt(before, ScreenOf({0, 1, 0}))));
        for (GameObject* go : {cam, sun, ball->gameObject, panel->gameObject}) engine->DestroyImmediate(go);
    }
}

// A ball scaled unevenly is no longer a sphere: it keeps the stretched shape of its mesh.
TEST_F(RendererDrawTest, StretchedBallKeepsItsStretchedShape) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform->SetPosition({0, 1, -6});
    camera = cam->AddComponent<Camera>();
    camera->clearColor = Color(0.1f, 0.1f, 0.1f);
    GameObject::Create("Sun")->AddComponent<Light>();
    MeshRenderer* ball = AddMesh("Ball", MeshShape::Sphere, {0, 1, 0}, Color(0.2f, 0.4f, 0.95f));
    ball->radius = 0.5f;
    ball->transform->SetLocalScale({2, 1, 1});
    PixelImage img = Draw(2, "stretched-ball");
    Rgb wide = PixelAt(img, ScreenOf({0.8f, 1, -0.2f}));
    EXPECT_GT(wide.b, wide.r + 60) << wide.r << "," << wide.g << "," << wide.b;
    Rgb above = PixelAt(img, ScreenOf({0, 1.62f, 0}));
    EXPECT_LT(Brightness(above), 120);
}

TEST_F(RendererDrawTest, OutlineRingsTheObjectOnlyWhileEnabled) {
    BuildDemo();
    PixelImage img = Draw(2, "outline");
    Vector3 c = ball->transform->Position();
    Vector3 camUp = camera->transform->Up();
    Vector2 centre = ScreenOf(c);
    // Just beyond the ball's top silhouette, inside the ring's width.
    float radiusPx = glm::length(ScreenOf(c + camUp * ball->radius) - centre);
    Vector2 ring = centre + Vector2(0, radiusPx + 2.5f);
    Rgb onRing = PixelAt(img, ring);
    EXPECT_TRUE(IsOutlineYellow(onRing)) << onRing.r << "," << onRing.g << "," << onRing.b;
    // The ball itself is not painted over.
    Rgb inside = PixelAt(img, centre);
    EXPECT_FALSE(IsOutlineYellow(inside));
    EXPECT_GT(inside.b, inside.r + 60);

    outline->SetEnabled(false);
    PixelImage off = Draw(1, "outline-off");
    EXPECT_FALSE(IsOutlineYellow(PixelAt(off, ring)));
}

TEST_F(RendererDrawTest, TextAppearsCentredWhereItIsPlaced) {
    BuildDemo();
    PixelImage img = Draw(2, "text");
    Rect r = labelRect->WorldRect();
    int inside = DarkPixels(img, r);
    EXPECT_GT(inside, 400);  // glyph strokes of a large title
    // Nothing dark just above or below the label: the sky is clear.
    EXPECT_EQ(DarkPixels(img, Rect{r.x, r.y + r.height + 2, r.width, 20}), 0);
    // Centred: as many dark pixels left of the centre line as right of it, roughly.
    int left = DarkPixels(img, Rect{r.x, r.y, r.width / 2, r.height});
    EXPECT_NEAR(static_cast<double>(left) / inside, 0.5, 0.12);
    label->text = "";
    EXPECT_EQ(DarkPixels(Draw(1, "text-gone"), r), 0);
}

TEST_F(RendererDrawTest, GlassTintsWhatLiesBehindIt) {
    BuildDemo();
    Vector2 boxFront = ScreenOf(box->transform->Position() + Vector3(0, 0.5f, 0));
    Rgb bare = PixelAt(Draw(1, "glass-none"), boxFront);
    MeshRenderer* pane = AddMesh("Glass", MeshShape::Box, {-1.2f, 1.0f, -1.0f}, Color(0.7f, 0.9f, 1.0f));
    pane->size = {2.5f, 2.5f, 0.05f};
    pane->material.transparent = true;
    pane->material.alpha = 0.35f;
    Rgb through = PixelAt(Draw(1, "glass"), boxFront);
    // Still red behind the pane, but lifted towards the glass's pale blue.
    EXPECT_GT(through.r, through.g + 30) << through.r << "," << through.g << "," << through.b;
    EXPECT_GT(through.b, bare.b + 25);
    // Opaque at full alpha: the box disappears behind it.
    pane->material.alpha = 1.0f;
    Rgb solid = PixelAt(Draw(1, "glass-opaque"), boxFront);
    EXPECT_FALSE(IsRed(solid));
}

TEST_F(RendererDrawTest, RopeIsDrawnAsACordAndParticlesAsBillboards) {
    BuildDemo();
    GameObject* top = GameObject::Create("RopeTop");
    top->transform->SetPosition({0, 3.0f, 0.5f});
    top->AddComponent<Rope>()->restLength = 2.5f;
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform->SetPosition({-0.5f, 1.5f, -2.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startSpeed = FloatRange(0);
    ps->startSize = FloatRange(0.6f);
    ps->startLifetime = FloatRange(10);
    ps->startColor = ColorRange(Color(0.1f, 0.9f, 0.2f));
    ps->shapeRadius = 0.0f;
    Draw(1, "rope-warmup");
    ps->Emit(5);
    PixelImage img = Draw(1, "rope-particles");

    Rgb cord = PixelAt(img, ScreenOf({0, 1.5f, 0.5f}));
    EXPECT_LT(Brightness(cord), 330) << cord.r << "," << cord.g << "," << cord.b;
    Rgb beside = PixelAt(img, ScreenOf({0, 1.5f, 0.5f}) + Vector2(12, 0));
    EXPECT_GT(Brightness(beside), 450);

    Rgb spark = PixelAt(img, ScreenOf(sparks->transform->Position()));
    EXPECT_GT(spark.g, spark.r + 100) << spark.r << "," << spark.g << "," << spark.b;
    ps->Clear();
    Rgb after = PixelAt(Draw(1, "particles-cleared"), ScreenOf(sparks->transform->Position()));
    EXPECT_LT(after.g, after.r + 60);
}

}  // namespace
