#pragma once
// Draws the scene each frame (step 8): shadow map, the lit meshes, outline
// highlights, glass, then the overlays (UI, debug). Reads components only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CameraView.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/ScreenLayout.h"

namespace engine {
class Canvas;
class Light;
class MeshRenderer;
class RectTransform;
}

namespace engine::render {

struct FrameStats {
    int drawCalls = 0;
    int meshes = 0;
};

class UiRenderer;
class Letterbox;

class Renderer : public EngineSystem {
public:
    Renderer();
    ~Renderer() override;
    // Needs a current GL context; false with the reason when a shader fails.
    bool Initialize(std::string& error);
    bool Initialized() const { return initialized; }
    // Frees every GL object; called before the context goes away.
    void Shutdown();

    // The framebuffer and size drawn into by Render(); 0 is the window.
    void SetTarget(unsigned framebuffer, int width, int height);
    int TargetWidth() const { return targetWidth; }
    int TargetHeight() const { return targetHeight; }
    unsigned TargetFramebuffer() const { return targetFramebuffer; }
    // Where on the target the game's frame lies; the bars around it get a
    // backdrop. An empty frame (the default) is the whole target.
    void SetFrame(const GameFrame& f) { frame = f; }

    void Render() override;
    // Blocks until the GPU has done everything drawn so far.
    void FinishFrame();
    // Draws the 3D scene as one camera sees it into the bound target.
    void DrawView(const CameraView& view);

    // Drawn after the scene, in order of adding (UI, debug overlay).
    using Overlay = std::function<void(Renderer&)>;
    void AddOverlay(Overlay overlay) { overlays.push_back(std::move(overlay)); }

    const FrameStats& LastFrame() const { return last; }
    void CountDrawCall(int n = 1) { current.drawCalls += n; }

private:
    // One mesh to draw: a MeshRenderer's, or a piece of a rope's cord.
    struct Item {
        const Component* source;  // for outline membership and log context
        const GpuMesh* mesh;
        const GpuMesh* shadowMesh;  // the coarser stand-in the shadow map takes
        glm::mat4 model;
        Material material;
        bool castShadows = true, receiveShadows = true, twoSided = false, transparent = false;
        // The element and root canvas of a 3D object placed under a UI element; its model is then in
        // screen pixels.
        const RectTransform* host = nullptr;
        const Canvas* canvas = nullptr;
        bool drawn = false;
        // An opaque ball in the world: drawn as a sphere traced per pixel, not as its mesh.
        float sphereRadius = 0.0f;
        Vector3 sphereCentre{0, 0, 0};
    };
    const GpuMesh* MeshFor(const MeshRenderer& r, bool forShadow);
    void Gather();
    void DrawShadowMap();
    size_t GatherShadowCasters(std::vector<const Item*>& casters, Vector3& lo, Vector3& hi) const;
    static glm::mat4 LightViewProjection(const Light& light, const Vector3& lo, const Vector3& hi);
    bool ShadowCastersStill(const std::vector<const Item*>& casters, const glm::mat4& viewProj, bool& sameView);
    void RedrawShadowMap(const std::vector<const Item*>& casters, size_t meshCasters, bool sameView);
    // Draws the casters `chosen` picks by their place in the list (meshes first, then balls) into
    // the bound shadow target.
    void DrawShadowCasters(const std::vector<const Item*>& casters, size_t meshCasters,
                           const std::function<bool(size_t)>& chosen);
    void DrawShadowSpheres(const std::vector<const Item*>& balls);
    void DrawBackground(const CameraView& view);
    void DrawMeshes(const CameraView& view, const std::vector<Item>& list);
    void DrawLit(const CameraView& view, const std::vector<Item>& list, bool transparent);
    static bool Alike(const Item& a, const Item& b);  // may share one instanced call
    void GroupAlike(std::vector<const Item*>& list);
    void DrawBatchLit(const Item* const* batch, int count);
    void DrawBatchSpheres(const Item* const* batch, int count);
    static void TraceAsSphere(Item& it, const Vector3& centre, float radius);
    void SetViewUniforms(Shader& shader, const CameraView& view);
    void SetMaterialUniforms(Shader& shader, const Item& first);
    void DrawOutlines(const CameraView& view, const std::vector<Item>& list);
    // 3D objects under UI elements draw right after their element's own graphic, so the element's
    // children (a card's count badge) lie over them; those of elements without a graphic draw
    // once their canvas is done.
    bool DrawUiObjectsOf(const RectTransform* host);  // false when it drew nothing
    void DrawUiObjectsLeftIn(const Canvas& canvas);
    void DrawUiObjects(std::vector<Item*> list);
    void GatherRopes();
    // The UI elements by their objects, once a gathering, so that finding the element a renderer
    // sits under (RectTransform::HostOf) casts no components.
    void GatherElements();
    const RectTransform* ElementAbove(const Transform* t) const;

    bool initialized = false;
    unsigned targetFramebuffer = 0;
    int targetWidth = 720, targetHeight = 1280;
    GameFrame frame{0, 0, 0, 0};
    std::unique_ptr<Letterbox> letterbox;
    unsigned emptyVao = 0;

    Shader lit, sphere, depth, sphereDepth, outline, background;
    std::unique_ptr<ShadowMap> shadowMap;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<class ParticleRenderer> particles;
    std::unique_ptr<GpuMesh> cordPiece, cordShadowPiece;
    glm::mat4 lightViewProj{1.0f};
    // What the shadow map last drew: while no caster moves it is kept as it is.
    struct ShadowCaster {
        const GpuMesh* mesh;
        glm::mat4 model;
        bool twoSided;
        float sphereRadius;
        bool operator==(const ShadowCaster&) const = default;
    };
    std::vector<ShadowCaster> shadowCasters;
    bool shadowMapCurrent = false;
    // How many frames each caster (by its place in shadowCasters) has lain still, and the layer of
    // those that had lain still a while when it was drawn.
    std::vector<int> stillFrames;
    std::unique_ptr<ShadowMap> restingLayer;
    std::vector<bool> inRestingLayer;
    bool restingLayerValid = false;
    bool shadowsOn = false;

    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> meshCache;
    // Each renderer's meshes as last found, kept while its geometry stays the same: the cache's
    // key is text, too dear to build for every renderer every frame.
    struct MeshChoice {
        MeshGeometry geometry;
        const GpuMesh* mesh = nullptr;
        const GpuMesh* shadowMesh = nullptr;
        bool found = false, shadowFound = false;
        unsigned long long seen = 0;  // the gathering that last met it
    };
    std::unordered_map<const MeshRenderer*, MeshChoice> meshChoices;
    unsigned long long gatherings = 0;
    std::unordered_set<std::string> emptyWarned;
    std::vector<Item> items, uiItems;
    std::vector<std::pair<const GameObject*, const RectTransform*>> elements;
    std::vector<size_t> groupScratch, groupSizes;  // GroupAlike's, kept to save allocations
    std::vector<const Item*> groupFirsts;
    std::vector<Overlay> overlays;
    FrameStats current, last;
};

}  // namespace engine::render
