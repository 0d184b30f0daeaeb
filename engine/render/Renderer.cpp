#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include "engine/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/CameraViews.h"
#include "engine/render/Letterbox.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/rope/Rope.h"
#include <glm/gtx/quaternion.hpp>
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "engine/scene/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {

namespace {
constexpr int kShadowMapSize = 1024;
// A caster still for this many frames goes into the shadow map's resting layer; more than this many
// such casters outside the layer have it drawn again.
constexpr int kRestingFrames = 30;
constexpr size_t kRestedOutsideLimit = 16;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
// Authored colours are sRGB; lighting adds light in linear terms.
Vector3 Linear(const Color& c) { return glm::pow(Vector3(c.r, c.g, c.b), Vector3(2.2f)); }

glm::mat3 NormalMatrix(const glm::mat4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

// World-space box around a mesh's local bounds.
void GrowBounds(const glm::mat4& model, const GpuMesh& mesh, Vector3& lo, Vector3& hi) {
    for (int i = 0; i < 8; ++i) {
        Vector3 c((i & 1) ? mesh.BoundsMax().x : mesh.BoundsMin().x, (i & 2) ? mesh.BoundsMax().y : mesh.BoundsMin().y,
                  (i & 4) ? mesh.BoundsMax().z : mesh.BoundsMin().z);
        Vector3 w = Vector3(model * glm::vec4(c, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

// The outermost canvas above an object: nested canvases draw as part of it.
const Canvas* RootCanvasOf(const Transform* t) {
    const Canvas* root = nullptr;
    for (; t; t = t->Parent())
        if (auto* c = t->gameObject->GetComponent<Canvas>()) root = c;
    return root;
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() { Shutdown(); }

void Renderer::Shutdown() {
    if (!initialized) return;
    overlays.clear();
    meshChoices.clear();
    meshCache.clear();
    letterbox.reset();
    shadowMap.reset();
    restingLayer.reset();
    ui.reset();
    particles.reset();
    cordPiece.reset();
    cordShadowPiece.reset();
    lit.Release();
    sphere.Release();
    depth.Release();
    sphereDepth.Release();
    outline.Release();
    background.Release();
    glDeleteVertexArrays(1, &emptyVao);
    emptyVao = 0;
    initialized = false;
}

bool Renderer::Initialize(std::string& error) {
    Log::Info(std::string("drawing with OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    const std::string litBody = std::string(shaders::kLitShading) + shaders::kLitFragment;
    const std::string sphereBody = std::string(shaders::kLitShading) + shaders::kSphereFragment;
    if (!lit.Build("lit", shaders::kLitVertex, litBody.c_str(), error)) return false;
    if (!sphere.Build("sphere", shaders::kSphereVertex, sphereBody.c_str(), error)) return false;
    if (!depth.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!sphereDepth.Build("sphere depth", shaders::kSphereVertex, shaders::kSphereDepthFragment, error)) return false;
    if (!outline.Build("outline", shaders::kOutlineVertex, shaders::kFlatFragment, error)) return false;
    if (!background.Build("background", shaders::kBackgroundVertex, shaders::kBackgroundFragment, error)) return false;
    shadowMap = std::make_unique<ShadowMap>(kShadowMapSize);
    restingLayer = std::make_unique<ShadowMap>(kShadowMapSize);
    shadowMapCurrent = restingLayerValid = false;
    cordPiece = std::make_unique<GpuMesh>(MeshBuilder::Cylinder(1.0f, 1.0f, 10));
    cordShadowPiece = std::make_unique<GpuMesh>(MeshBuilder::Cylinder(1.0f, 1.0f, 6));
    particles = std::make_unique<ParticleRenderer>();
    if (!particles->Initialize(error)) return false;
    ui = std::make_unique<UiRenderer>();
    if (!ui->Initialize(error)) return false;
    letterbox = std::make_unique<Letterbox>();
    if (!letterbox->Initialize(error)) return false;
    glGenVertexArrays(1, &emptyVao);
    initialized = true;
    return true;
}

void Renderer::SetTarget(unsigned framebuffer, int width, int height) {
    targetFramebuffer = framebuffer;
    targetWidth = width;
    targetHeight = height;
}

const GpuMesh* Renderer::MeshFor(const MeshRenderer& r, bool forShadow) {
    std::string key = forShadow ? "shadow|" + r.GeometryKey() : r.GeometryKey();
    auto it = meshCache.find(key);
    if (it != meshCache.end()) return it->second.get();
    MeshData data = forShadow ? MeshBuilder::ForShadow(r) : MeshBuilder::For(r);
    if (data.Empty()) {
        if (emptyWarned.insert(key).second)
            Log::Warning("MeshRenderer has no drawable shape (a hull needs four points that span a volume)", &r);
        return nullptr;
    }
    auto mesh = std::make_unique<GpuMesh>(data);
    const GpuMesh* p = mesh.get();
    meshCache.emplace(key, std::move(mesh));
    return p;
}

void Renderer::Gather() {
    items.clear();
    uiItems.clear();
    ++gatherings;
    const std::vector<MeshRenderer*> renderers = Engine::Current().FindObjectsOfType<MeshRenderer>();
    GatherElements();
    for (MeshRenderer* r : renderers) {
        // A renderer met again at the same address with the same geometry takes the same meshes,
        // whether or not it is the same renderer.
        MeshChoice& choice = meshChoices[r];
        choice.seen = gatherings;
        if (!choice.found || !r->HasGeometry(choice.geometry)) {
            choice.geometry = r->Geometry();
            choice.mesh = MeshFor(*r, false);
            choice.found = true;
            choice.shadowFound = false;
        }
        if (r->castShadows && !choice.shadowFound) {
            choice.shadowMesh = MeshFor(*r, true);
            choice.shadowFound = true;
        }
        const GpuMesh* mesh = choice.mesh;
        if (!mesh) continue;
        const GpuMesh* shadowMesh = r->castShadows ? choice.shadowMesh : nullptr;
        Item it{r, mesh, shadowMesh ? shadowMesh : mesh, r->transform->LocalToWorldMatrix(), r->material};
        it.castShadows = r->castShadows;
        it.receiveShadows = r->receiveShadows;
        it.transparent = r->IsTransparent();
        if (r->shape == MeshShape::Sphere && !it.transparent) TraceAsSphere(it, r->center, r->radius);
        // Planes show both faces; glass shows only its near side, one blended layer.
        it.twoSided = r->shape == MeshShape::Plane;
        // Under a UI element (a card's toy preview) it belongs to the screen, not to the world's cameras.
        if (const RectTransform* host = ElementAbove(r->transform)) {
            it.host = host;
            it.canvas = RootCanvasOf(r->transform);
            it.model = RectTransform::UiObjectToScreenMatrix(r->transform);
            it.castShadows = it.receiveShadows = false;
            it.sphereRadius = 0.0f;  // its model is in screen pixels, which the tracing does not know
            if (it.canvas) uiItems.push_back(it);
            continue;
        }
        items.push_back(it);
    }
    // Renderers gone since are forgotten now and then, not every frame.
    if (meshChoices.size() > 2 * renderers.size() + 64)
        std::erase_if(meshChoices, [&](const auto& entry) { return entry.second.seen != gatherings; });
    GatherRopes();
    current.meshes = static_cast<int>(items.size() + uiItems.size());
}

void Renderer::GatherElements() {
    elements.clear();
    for (RectTransform* rt : Engine::Current().FindObjectsOfType<RectTransform>(true))
        elements.push_back({rt->gameObject, rt});
    // By object; an object's first element (in the order they were added) stands first among its own.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const auto& a, const auto& b) { return std::less<const GameObject*>()(a.first, b.first); });
}

const RectTransform* Renderer::ElementAbove(const Transform* t) const {
    // As RectTransform::HostOf, looked up among the gathered elements.
    if (elements.empty()) return nullptr;
    for (const Transform* p = t ? t->Parent() : nullptr; p; p = p->Parent()) {
        const GameObject* go = p->gameObject;
        auto it = std::lower_bound(elements.begin(), elements.end(), go, [](const auto& e, const GameObject* g) {
            return std::less<const GameObject*>()(e.first, g);
        });
        if (it != elements.end() && it->first == go) return it->second;
    }
    return nullptr;
}

void Renderer::TraceAsSphere(Item& it, const Vector3& centre, float radius) {
    // A sphere stays a sphere only under a placement that scales every axis alike, without shear.
    const Vector3 x(it.model[0]), y(it.model[1]), z(it.model[2]);
    const float sx = glm::length(x), sy = glm::length(y), sz = glm::length(z);
    if (sx < 1e-6f || std::abs(sx - sy) > 1e-3f * sx || std::abs(sx - sz) > 1e-3f * sx) return;
    if (std::abs(glm::dot(x, y)) > 1e-3f * sx * sy || std::abs(glm::dot(y, z)) > 1e-3f * sy * sz ||
        std::abs(glm::dot(x, z)) > 1e-3f * sx * sz)
        return;
    it.sphereRadius = radius * sx;
    it.sphereCentre = Vector3(it.model * glm::vec4(centre, 1.0f));
}

void Renderer::GatherRopes() {
    // The cord: a thin cylinder between each pair of the rope's points.
    constexpr float kCordRadius = 0.018f;
    Material cord;
    cord.baseColor = Color(0.32f, 0.30f, 0.30f);
    cord.roughness = 0.8f;
    for (Rope* rope : Engine::Current().FindObjectsOfType<Rope>()) {
        // Before its first physics step a rope has no cord yet: it hangs straight.
        std::vector<Vector3> pts = rope->Points();
        if (pts.size() < 2) pts = {rope->TopPoint(), rope->EndPoint()};
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector3 d = pts[i + 1] - pts[i];
            float len = glm::length(d);
            if (len < 1e-5f) continue;
            Quaternion turn = glm::rotation(Vector3(0, 1, 0), d / len);
            glm::mat4 model = glm::translate(glm::mat4(1.0f), (pts[i] + pts[i + 1]) * 0.5f) * glm::mat4_cast(turn) *
                              glm::scale(glm::mat4(1.0f), Vector3(kCordRadius, len, kCordRadius));
            Item it{rope, cordPiece.get(), cordShadowPiece.get(), model, cord};
            items.push_back(it);
        }
    }
}

void Renderer::FinishFrame() { glFinish(); }

void Renderer::Render() {
    if (!initialized) return;
    current = {};
    // On a screen of another shape the game draws into its own portrait frame first.
    const bool boxed = letterbox && frame.width > 0 && frame.height > 0 && letterbox->Begin(*this, frame);
    Gather();
    DrawShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glViewport(0, 0, targetWidth, targetHeight);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    std::vector<CameraView> views = CollectCameraViews(targetWidth, targetHeight);
    for (const CameraView& view : views)
        if (!view.overUi) DrawView(view);
    glViewport(0, 0, targetWidth, targetHeight);
    if (ui) {
        UiRenderer::Hooks hooks;
        hooks.afterGraphic = [this](const Graphic& g) { return DrawUiObjectsOf(g.GetRectTransform()); };
        hooks.afterCanvas = [this](const Canvas& canvas) { DrawUiObjectsLeftIn(canvas); };
        ui->Draw(*this, hooks);
    }
    for (const CameraView& view : views)
        if (view.overUi) DrawView(view);
    if (boxed) {
        const Camera* main = Camera::Main();
        const AmbientLight look = RenderSettings::Current();
        letterbox->End(*this, main ? main->clearColor : look.background, look.groundColor);
    }
    glViewport(0, 0, targetWidth, targetHeight);
    for (auto& overlay : overlays) overlay(*this);
    last = current;
}

void Renderer::DrawShadowMap() {
    Light* light = Light::Main();
    shadowsOn = light && light->shadows;
    std::vector<const Item*> casters;
    Vector3 lo(1e9f), hi(-1e9f);
    const size_t meshCasters = shadowsOn ? GatherShadowCasters(casters, lo, hi) : 0;
    if (casters.empty()) {
        shadowsOn = false;
        shadowMapCurrent = false;
        return;
    }
    const glm::mat4 viewProj = LightViewProjection(*light, lo, hi);
    bool sameView = false;
    if (ShadowCastersStill(casters, viewProj, sameView)) return;
    RedrawShadowMap(casters, meshCasters, sameView);
}

// Meshes first, then traced balls: the order the caster records keep. Grows
// `lo` and `hi` round them all; returns how many are meshes.
size_t Renderer::GatherShadowCasters(std::vector<const Item*>& casters, Vector3& lo, Vector3& hi) const {
    size_t meshCasters = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (const Item& it : items)
            if (it.castShadows && !it.transparent && (it.sphereRadius > 0.0f) == (pass == 1)) {
                GrowBounds(it.model, *it.mesh, lo, hi);
                casters.push_back(&it);
                if (pass == 0) ++meshCasters;
            }
    return meshCasters;
}

// An orthographic box around every caster, seen along the light.
glm::mat4 Renderer::LightViewProjection(const Light& light, const Vector3& lo, const Vector3& hi) {
    Vector3 centre = (lo + hi) * 0.5f;
    float radius = std::max(0.5f * glm::length(hi - lo), 0.1f);
    Vector3 dir = light.Direction();
    Vector3 up = std::abs(dir.y) > 0.95f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    glm::mat4 view = glm::lookAt(centre - dir * (radius * 2.0f), centre, up);
    glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 4.0f + 50.0f);
    return proj * view;
}

// A resting scene casts the same shadows as last frame: true keeps the map.
// Otherwise counts how long each caster has lain still and records the
// casters and the light's view the redraw is for.
bool Renderer::ShadowCastersStill(const std::vector<const Item*>& casters, const glm::mat4& viewProj, bool& sameView) {
    std::vector<ShadowCaster> now;
    now.reserve(casters.size());
    for (const Item* it : casters) now.push_back({it->shadowMesh, it->model, it->twoSided, it->sphereRadius});
    sameView = shadowMapCurrent && viewProj == lightViewProj && now.size() == shadowCasters.size();
    // Casters are matched to last frame's by their place in the list, which holds while none is
    // added or removed (either changes the count, and then everything is drawn afresh).
    bool allStill = sameView;
    if (!sameView) stillFrames.assign(now.size(), 0);
    for (size_t i = 0; sameView && i < now.size(); ++i) {
        const bool still = now[i] == shadowCasters[i];
        stillFrames[i] = still ? std::min(stillFrames[i] + 1, kRestingFrames) : 0;
        allStill = allStill && still;
    }
    if (allStill) return true;
    shadowCasters = std::move(now);
    lightViewProj = viewProj;
    shadowMapCurrent = true;
    return false;
}

// Usually only a few casters move (the claw, the rope): those that have lain still a while go
// into a layer of their own, drawn once, which each redraw copies before it adds the others.
// The layer is drawn again when one of its casters moves, or when enough others have come to
// rest. Casters that stop only for a moment (balls still settling, which mostly move together)
// stay out of it, so they do not have the layer drawn again every few frames.
void Renderer::RedrawShadowMap(const std::vector<const Item*>& casters, size_t meshCasters, bool sameView) {
    bool layerHolds = sameView && restingLayerValid && inRestingLayer.size() == stillFrames.size();
    size_t restedOutside = 0;
    for (size_t i = 0; layerHolds && i < stillFrames.size(); ++i) {
        if (inRestingLayer[i] && stillFrames[i] == 0) layerHolds = false;
        if (!inRestingLayer[i] && stillFrames[i] >= kRestingFrames) ++restedOutside;
    }
    if (!layerHolds || restedOutside > kRestedOutsideLimit) {
        inRestingLayer.assign(stillFrames.size(), false);
        size_t resting = 0;
        for (size_t i = 0; i < stillFrames.size(); ++i)
            if (stillFrames[i] >= kRestingFrames) {
                inRestingLayer[i] = true;
                ++resting;
            }
        restingLayerValid = resting > 0;
        if (!restingLayerValid) {
            shadowMap->BeginWrite();
            DrawShadowCasters(casters, meshCasters, [](size_t) { return true; });
            return;
        }
        restingLayer->BeginWrite();
        DrawShadowCasters(casters, meshCasters, [&](size_t i) { return inRestingLayer[i]; });
    }
    restingLayer->CopyTo(*shadowMap);
    DrawShadowCasters(casters, meshCasters, [&](size_t i) { return !inRestingLayer[i]; });
}

void Renderer::DrawShadowCasters(const std::vector<const Item*>& casters, size_t meshCasters,
                                 const std::function<bool(size_t)>& chosen) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The light's view does not mirror the world, so outward faces wind counter-clockwise here.
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    std::vector<const Item*> meshes, balls;
    for (size_t i = 0; i < casters.size(); ++i)
        if (chosen(i)) (i < meshCasters ? meshes : balls).push_back(casters[i]);
    depth.Use();
    depth.Set("uViewProj", lightViewProj);
    // Depth alone needs no order: group casters by mesh and draw each group in batches. A closed
    // solid's nearest depth is always a face turned to the light, so the far faces are culled.
    constexpr size_t kBatch = 32;  // matches the depth shader's uModels array
    std::stable_sort(meshes.begin(), meshes.end(), [](const Item* a, const Item* b) {
        if (a->shadowMesh != b->shadowMesh) return std::less<const GpuMesh*>()(a->shadowMesh, b->shadowMesh);
        return a->twoSided < b->twoSided;
    });
    std::vector<glm::mat4> models;
    for (size_t i = 0; i < meshes.size();) {
        const GpuMesh* mesh = meshes[i]->shadowMesh;
        const bool twoSided = meshes[i]->twoSided;
        if (twoSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        models.clear();
        for (; i < meshes.size() && meshes[i]->shadowMesh == mesh && meshes[i]->twoSided == twoSided &&
               models.size() < kBatch;
             ++i)
            models.push_back(meshes[i]->model);
        depth.SetArray("uModels", models.data(), static_cast<int>(models.size()));
        mesh->DrawInstanced(static_cast<int>(models.size()));
        CountDrawCall();
    }
    DrawShadowSpheres(balls);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

namespace {
constexpr GLsizei kSphereCapVertices = 6 * 9;  // the sphere shader's cap: kSides * 3 triangles
constexpr float kShadowBallInset = 0.96f;
}  // namespace

void Renderer::DrawShadowSpheres(const std::vector<const Item*>& balls) {
    if (balls.empty()) return;
    // Traced like the drawn balls, on squares turned to the light.
    glDisable(GL_CULL_FACE);
    sphereDepth.Use();
    sphereDepth.Set("uViewProj", lightViewProj);
    sphereDepth.Set("uViewForward", Light::Main()->Direction());
    sphereDepth.Set("uOrthographic", 1.0f);
    glBindVertexArray(emptyVao);
    constexpr size_t kBatch = 32;  // matches the sphere shader's arrays
    Vector4 spheres[kBatch];
    for (size_t i = 0; i < balls.size(); i += kBatch) {
        const size_t n = std::min(kBatch, balls.size() - i);
        // A little inside each ball, so a ball never shadows itself.
        for (size_t j = 0; j < n; ++j)
            spheres[j] = Vector4(balls[i + j]->sphereCentre, balls[i + j]->sphereRadius * kShadowBallInset);
        sphereDepth.SetArray("uSpheres", spheres, static_cast<int>(n));
        glDrawArraysInstanced(GL_TRIANGLES, 0, kSphereCapVertices, static_cast<GLsizei>(n));
        CountDrawCall();
    }
}

void Renderer::DrawView(const CameraView& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The engine's world is left-handed (+z forward); turning it into GL's eye
    // space mirrors it, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    DrawMeshes(view, items);
    particles->Draw(*this, view);
    glFrontFace(GL_CCW);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawMeshes(const CameraView& view, const std::vector<Item>& list) {
    DrawLit(view, list, false);
    if (view.clear) DrawBackground(view);  // after the opaque meshes: only uncovered pixels shade
    DrawOutlines(view, list);
    DrawLit(view, list, true);
}

bool Renderer::DrawUiObjectsOf(const RectTransform* host) {
    std::vector<Item*> list;
    for (Item& it : uiItems)
        if (host && it.host == host && !it.drawn) list.push_back(&it);
    if (list.empty()) return false;
    DrawUiObjects(std::move(list));
    return true;
}

void Renderer::DrawUiObjectsLeftIn(const Canvas& canvas) {
    std::vector<Item*> list;
    for (Item& it : uiItems)
        if (it.canvas == &canvas && !it.drawn) list.push_back(&it);
    DrawUiObjects(std::move(list));
}

void Renderer::DrawUiObjects(std::vector<Item*> chosen) {
    if (chosen.empty()) return;
    std::vector<Item> list;
    for (Item* it : chosen) {
        it->drawn = true;
        list.push_back(*it);
    }
    // Screen pixels straight through: x right, y up, z away from the viewer (as the world's
    // forward, so the same mirrored winding holds), looked at from far in front.
    const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    const float depthRange = 4.0f * std::max(w, h);
    CameraView view;
    view.view = glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1));
    view.projection = glm::ortho(0.0f, w, 0.0f, h, -depthRange, depthRange);
    view.position = Vector3(w * 0.5f, h * 0.5f, -depthRange);
    view.clear = false;
    view.width = targetWidth;
    view.height = targetHeight;
    glViewport(0, 0, targetWidth, targetHeight);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glFrontFace(GL_CW);
    DrawMeshes(view, list);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void Renderer::DrawBackground(const CameraView& view) {
    // Drawn at the far plane behind everything already drawn.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (view.clearColor.a < 0.999f) {
        if (view.clearColor.a <= 0.001f) return;
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    background.Use();
    Color c = view.clearColor;
    // A slightly lighter top and deeper bottom read as a soft studio backdrop.
    background.Set("uTop", Color(std::min(1.0f, c.r * 1.08f + 0.05f), std::min(1.0f, c.g * 1.08f + 0.05f),
                                 std::min(1.0f, c.b * 1.05f + 0.05f), c.a));
    background.Set("uBottom", Color(c.r * 0.82f, c.g * 0.82f, c.b * 0.88f, c.a));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    CountDrawCall();
}

void Renderer::DrawLit(const CameraView& view, const std::vector<Item>& all, bool transparent) {
    std::vector<const Item*> list;
    for (const Item& it : all)
        if (it.transparent == transparent) list.push_back(&it);
    if (list.empty()) return;
    if (transparent) {
        // Far to near, so glass behind glass blends in the right order.
        auto distance = [&](const Item* it) { return glm::length(Vector3(it->model[3]) - view.position); };
        std::sort(list.begin(), list.end(), [&](auto* a, auto* b) { return distance(a) > distance(b); });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        // Near to far, so hidden fragments fail the depth test before shading.
        auto distance = [&](const Item* it) { return glm::length(Vector3(it->model[3]) - view.position); };
        std::sort(list.begin(), list.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    if (!transparent) SetViewUniforms(sphere, view);
    SetViewUniforms(lit, view);  // left in use: most batches are meshes
    if (transparent) {
        // Glass keeps its far-to-near order: one call each.
        for (const Item* it : list) DrawBatchLit(&it, 1);
    } else {
        GroupAlike(list);
        // Matches the per-instance arrays of the lit shader (16) and of the sphere shader (32).
        for (size_t i = 0; i < list.size();) {
            const bool traced = list[i]->sphereRadius > 0.0f;
            const size_t batch = traced ? 32 : 16;
            size_t n = 1;
            while (i + n < list.size() && n < batch && Alike(*list[i], *list[i + n])) ++n;
            if (traced) DrawBatchSpheres(&list[i], static_cast<int>(n));
            else DrawBatchLit(&list[i], static_cast<int>(n));
            i += n;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

bool Renderer::Alike(const Item& a, const Item& b) {
    const Material &x = a.material, &y = b.material;
    return a.mesh == b.mesh && (a.sphereRadius > 0.0f) == (b.sphereRadius > 0.0f) && a.twoSided == b.twoSided &&
           a.receiveShadows == b.receiveShadows && a.transparent == b.transparent && x.roughness == y.roughness && x.metallic == y.metallic &&
           x.emission == y.emission && x.alpha == y.alpha;
}

void Renderer::GroupAlike(std::vector<const Item*>& list) {
    // Gathers alike items together, each group placed where its nearest member stood, so the
    // near-to-far order mostly holds while alike meshes share a call. Alike is an equality of
    // fields, so each item is compared with one member of each group so far, not with every item.
    std::vector<size_t>& groupOf = groupScratch;
    std::vector<const Item*>& firsts = groupFirsts;
    std::vector<size_t>& sizes = groupSizes;
    groupOf.resize(list.size());
    firsts.clear();
    sizes.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        size_t g = 0;
        while (g < firsts.size() && !Alike(*firsts[g], *list[i])) ++g;
        if (g == firsts.size()) {
            firsts.push_back(list[i]);
            sizes.push_back(0);
        }
        groupOf[i] = g;
        ++sizes[g];
    }
    // Each group's first slot, in the order the groups were met; then the members in their order.
    size_t start = 0;
    for (size_t& n : sizes) {
        const size_t count = n;
        n = start;
        start += count;
    }
    std::vector<const Item*> grouped(list.size());
    for (size_t i = 0; i < list.size(); ++i) grouped[sizes[groupOf[i]]++] = list[i];
    list.swap(grouped);
}

void Renderer::DrawBatchLit(const Item* const* batch, int count) {
    const Item& first = *batch[0];
    // Flat shapes show both faces; closed solids cull their insides.
    if (first.twoSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    glm::mat4 models[16];
    glm::mat3 normals[16];
    Vector4 colors[16];
    for (int i = 0; i < count; ++i) {
        models[i] = batch[i]->model;
        normals[i] = NormalMatrix(batch[i]->model);
        const Color& c = batch[i]->material.baseColor;
        colors[i] = Vector4(Linear(c), c.a);
    }
    lit.SetArray("uModels", models, count);
    lit.SetArray("uNormalMatrices", normals, count);
    lit.SetArray("uBaseColors", colors, count);
    SetMaterialUniforms(lit, first);
    first.mesh->DrawInstanced(count);
    CountDrawCall();
}

void Renderer::DrawBatchSpheres(const Item* const* batch, int count) {
    Vector4 spheres[32];
    Vector4 colors[32];
    for (int i = 0; i < count; ++i) {
        spheres[i] = Vector4(batch[i]->sphereCentre, batch[i]->sphereRadius);
        const Color& c = batch[i]->material.baseColor;
        colors[i] = Vector4(Linear(c), c.a);
    }
    sphere.Use();
    glDisable(GL_CULL_FACE);  // the square always faces the eye, whichever way the view winds
    sphere.SetArray("uSpheres", spheres, count);
    sphere.SetArray("uSphereColors", colors, count);
    SetMaterialUniforms(sphere, *batch[0]);
    glBindVertexArray(emptyVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, kSphereCapVertices, count);
    CountDrawCall();
    lit.Use();
}

void Renderer::SetMaterialUniforms(Shader& shader, const Item& first) {
    const Material& m = first.material;
    // Rough surfaces spread a dim, wide highlight; smooth ones a sharp, bright one.
    shader.Set("uShininess", std::exp2(10.0f * (1.0f - std::clamp(m.roughness, 0.0f, 1.0f)) + 1.0f));
    shader.Set("uMetallic", m.metallic);
    shader.Set("uEmission", Linear(m.emission));
    shader.Set("uAlpha", first.transparent ? m.alpha * m.baseColor.a : 1.0f);
    shader.Set("uReceiveShadows", first.receiveShadows ? 1.0f : 0.0f);
}

void Renderer::SetViewUniforms(Shader& shader, const CameraView& view) {
    AmbientLight ambient = RenderSettings::Current();
    Light* light = Light::Main();
    const glm::mat4 viewProj = view.projection * view.view;
    shader.Use();
    shader.Set("uViewProj", viewProj);
    shader.Set("uLightViewProj", lightViewProj);
    shader.Set("uCameraPos", view.position);
    shader.Set("uLightDir", light ? light->Direction() : glm::normalize(Vector3(0.3f, -1.0f, 0.4f)));
    shader.Set("uLightColor", light ? Rgb(light->color) * light->intensity : Vector3(0));
    shader.Set("uSkyColor", Linear(ambient.skyColor));
    shader.Set("uGroundColor", Linear(ambient.groundColor));
    shader.Set("uAmbient", ambient.intensity);
    shader.Set("uShadowTexel", 1.0f / static_cast<float>(shadowMap->Size()));
    shader.Set("uShadowSoftness", light ? light->shadowSoftness : 1.0f);
    shader.Set("uShadowStrength", shadowsOn && light ? light->shadowStrength : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap->Texture());
    shader.Set("uShadowMap", 0);
    // The eye's forward in the world: from the clip volume's near centre to its far centre.
    const glm::mat4 inv = glm::inverse(viewProj);
    glm::vec4 nearCentre = inv * glm::vec4(0, 0, -1, 1), farCentre = inv * glm::vec4(0, 0, 1, 1);
    shader.Set("uViewForward", glm::normalize(Vector3(farCentre) / farCentre.w - Vector3(nearCentre) / nearCentre.w));
    // A perspective projection divides by the eye's depth; an orthographic one keeps w at one.
    shader.Set("uOrthographic", std::abs(view.projection[2][3]) < 1e-6f ? 1.0f : 0.0f);
}

void Renderer::DrawOutlines(const CameraView& view, const std::vector<Item>& items) {
    std::vector<Outline*> outlines = Engine::Current().FindObjectsOfType<Outline>();
    if (outlines.empty()) return;
    std::vector<std::pair<Outline*, std::vector<const Item*>>> groups;
    for (Outline* o : outlines) {
        std::vector<const Item*> members;
        for (const Item& it : items)
            if (it.source->transform == o->transform || it.source->transform->IsChildOf(o->transform))
                members.push_back(&it);
        if (!members.empty()) groups.push_back({o, std::move(members)});
    }
    if (groups.empty()) return;
    glm::mat4 viewProj = view.projection * view.view;
    outline.Use();
    outline.Set("uViewProj", viewProj);
    outline.Set("uViewport", Vector2(static_cast<float>(view.width), static_cast<float>(view.height)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    // First mark every outlined silhouette, so no outline paints over an outlined object.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    outline.Set("uWidth", 0.0f);
    for (auto& [o, members] : groups)
        for (const Item* it : members) {
            outline.Set("uModel", it->model);
            outline.Set("uNormalMatrix", NormalMatrix(it->model));
            it->mesh->Draw();
            CountDrawCall();
        }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The ring around an object is hidden by whatever stands in front of it,
    // so a toy behind the cabinet's wall shows no outline through the wall.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    float scale = static_cast<float>(view.width) / 720.0f;
    for (auto& [o, members] : groups) {
        outline.Set("uColor", o->color);
        outline.Set("uWidth", o->width * scale);
        for (const Item* it : members) {
            outline.Set("uModel", it->model);
            outline.Set("uNormalMatrix", NormalMatrix(it->model));
            it->mesh->Draw();
            CountDrawCall();
        }
    }
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::render
