#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Canvas) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space keeps a 2x-wide and a 2x-tall screen symmetric.
    const float logW = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 720x1280 reference and a blend of 0.5, a 1440x1280 screen gives logs 1 and 0, so the
    // scale is 2^0.5, about 1.41; a 720x2560 screen gives the same.
    return std::exp2(logW + (logH - logW) * m);
}

Rect Canvas::PixelRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

namespace {

struct LayoutWalk {
    Rect screen;
    std::vector<CanvasItem>* out;

    // `canvasScale` is that of the nearest canvas above: a nested canvas lays out
    // as its own root, over the whole screen at its own scale.
    void Visit(Transform* t, Rect parentRect, Vector2 parentScale, float canvasScale, float alpha, bool blocks,
               bool isRoot) const {
        GameObject* go = t->gameObject;
        if (!go->ActiveSelf()) return;
        RectTransform* rt = nullptr;
        const Canvas* nested = nullptr;
        // The layout's own components are told by their exact types (none of them is
        // subclassed), which is far cheaper than a cast; the rest may be graphics.
        bool mayHaveGraphics = false;
        for (auto& c : go->Components()) {
            Component* p = c.get();
            if (!p) continue;
            const std::type_info& type = typeid(*p);
            if (type == typeid(Transform)) continue;
            if (type == typeid(RectTransform)) {
                if (!rt) rt = static_cast<RectTransform*>(p);
            } else if (type == typeid(CanvasGroup)) {
                const auto* g = static_cast<const CanvasGroup*>(p);
                if (g->IsEnabled()) {
                    alpha *= g->alpha;
                    blocks = blocks && g->blocksRaycasts;
                }
            } else if (type == typeid(Canvas)) {
                if (!isRoot && !nested) nested = static_cast<const Canvas*>(p);
            } else {
                mayHaveGraphics = true;
            }
        }
        if (nested) canvasScale = nested->ScaleFactor();
        Rect rect = screen;
        Vector2 scale(canvasScale);
        float ownScale = canvasScale;
        // Matches RectTransform::WorldRect and ScaleFactor: an element lays out in its
        // parent element, or in the screen when its parent is not one or it is a canvas.
        if (rt) {
            const Vector3 ls = t->LocalScale();
            if (!isRoot && !nested) {
                rect = rt->RectIn(parentRect, parentScale);
                scale = parentScale * Vector2(ls.x, ls.y);
                ownScale = scale.y;
            } else {
                ownScale = canvasScale * ls.y;
            }
        }
        if (mayHaveGraphics) {
            for (auto& c : go->Components()) {
                if (c.get() == t || c.get() == rt) continue;
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsEnabled())
                    out->push_back({g, rect, g->HitRect(rect, canvasScale), alpha, blocks, ownScale, rt != nullptr});
            }
        }
        if (!isRoot && !rt) {
            rect = screen;
            scale = Vector2(canvasScale);
        }
        for (Transform* child : t->Children()) Visit(child, rect, scale, canvasScale, alpha, blocks, false);
    }
};

}  // namespace

Color CanvasItem::DrawColor() const {
    const Color c = graphic->GetColor();
    const Color t = graphic->tint;
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * groupAlpha};
}

std::vector<CanvasItem> Canvas::LayoutInDrawOrder() const {
    std::vector<CanvasItem> out;
    if (!IsActiveAndEnabled()) return out;
    const float s = ScaleFactor();
    // Groups above the canvas still fade and lock it.
    GameObject* parent = gameObject->ParentObject();
    const float alpha = parent ? CanvasGroup::GroupAlpha(parent) : 1.0f;
    const bool blocks = parent ? CanvasGroup::GroupsBlockRaycasts(parent) : true;
    LayoutWalk walk{PixelRect(), &out};
    walk.Visit(transform, PixelRect(), Vector2(s), s, alpha, blocks, true);
    return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (const CanvasItem& item : LayoutInDrawOrder()) out.push_back(item.graphic);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    if (!Engine::HasCurrent()) return roots;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>()) {
        GameObject* parent = c->gameObject->ParentObject();
        // The search starts at the parent, as one from the canvas would find the canvas itself.
        if (!parent || !parent->GetComponentInParent<Canvas>()) roots.push_back(c);
    }
    // The stable sort keeps canvases with equal sortingOrder in the order they were found.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace engine
