#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Graphic.h"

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
    return std::exp2(logW + (logH - logW) * m);
}

Rect Canvas::PixelRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

static void CollectGraphics(Transform* t, std::vector<Graphic*>& out) {
    if (!t->gameObject->ActiveSelf()) return;
    for (auto& c : t->gameObject->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsEnabled()) out.push_back(g);
    for (Transform* child : t->Children()) CollectGraphics(child, out);
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (IsActiveAndEnabled()) CollectGraphics(transform, out);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    if (!Engine::HasCurrent()) return roots;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>()) {
        GameObject* parent = c->gameObject->ParentObject();
        if (!parent || !parent->GetComponentInParent<Canvas>()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace engine
