/*
 * Places child elements in a row each frame by writing their anchors and positions. Layout first
 * refreshes the cached element lists if an epoch has moved, then asks Width for this element's
 * width, and finally walks the row from left to right. FindElements has to run before Width, since
 * it fills the lists that Width reads.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <cstring>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::LateUpdate() { Layout(); }

void HorizontalLayoutGroup::FindElements() {
    hierarchyEpoch = GameObject::HierarchyEpoch();
    componentsEpoch = GameObject::ComponentsEpoch();
    own = GetComponent<RectTransform>();
    row.clear();
    chain.clear();
    canvases.clear();
    // Emptied so that the next Width call finds a different input count and computes the width
    // anew.
    widthInputs.clear();
    if (!own) return;
    for (Transform* child : transform->Children())
        if (child->gameObject->ActiveSelf())
            if (auto* rt = child->gameObject->GetComponent<RectTransform>()) row.push_back(rt);
    // The elements RectTransform::RectSize reads: each one's parent element in
    // turn, until an element has none or is a canvas's own.
    for (const RectTransform* e = own; e;) {
        chain.push_back(e);
        // Elements of the chain can share a canvas; listing it once keeps its values from being
        // recorded repeatedly.
        if (const Canvas* c = e->GetCanvas(); c && std::find(canvases.begin(), canvases.end(), c) == canvases.end())
            canvases.push_back(c);
        if (e->GetComponent<Canvas>()) break;
        GameObject* parent = e->gameObject->ParentObject();
        e = parent ? parent->GetComponent<RectTransform>() : nullptr;
    }
}

float HorizontalLayoutGroup::Width() {
    scratch.clear();
    scratch.push_back(static_cast<float>(Screen::Width()));
    scratch.push_back(static_cast<float>(Screen::Height()));
    for (const Canvas* c : canvases)
        scratch.insert(scratch.end(), {c->referenceResolution.x, c->referenceResolution.y, c->matchWidthOrHeight});
    for (const RectTransform* e : chain) {
        const Vector3 s = e->transform->LocalScale();
        scratch.insert(scratch.end(), {e->anchorMin.x, e->anchorMin.y, e->anchorMax.x, e->anchorMax.y, e->pivot.x,
                                       e->pivot.y, e->sizeDelta.x, e->sizeDelta.y, e->anchoredPosition.x,
                                       e->anchoredPosition.y, s.x, s.y});
    }
    // Compared bit for bit: the same bits give the same width, NaNs included.
    if (scratch.size() != widthInputs.size() ||
        std::memcmp(scratch.data(), widthInputs.data(), scratch.size() * sizeof(float)) != 0) {
        width = own->RectSize().x;
        widthInputs.swap(scratch);
    }
    return width;
}

void HorizontalLayoutGroup::Layout() {
    if (hierarchyEpoch != GameObject::HierarchyEpoch() || componentsEpoch != GameObject::ComponentsEpoch()) FindElements();
    if (!own) return;
    // Also keeps the unsigned size() - 1 below from wrapping round at zero.
    if (row.empty()) return;
    float total = spacing * static_cast<float>(row.size() - 1);
    for (RectTransform* rt : row) total += rt->sizeDelta.x;
    const float width = Width();
    float x = 0.0f;
    // With width 400 and two children of 100 spaced by 10, total is 210, so x starts at 95 here
    // and at 190 for Right; a row wider than the element makes x negative.
    if (childAlignment == Alignment::Center) x = (width - total) * 0.5f;
    else if (childAlignment == Alignment::Right) x = width - total;
    // Anchored to this element's left middle, so positions are plain offsets along the row.
    for (RectTransform* rt : row) {
        const Vector2 size = rt->sizeDelta;
        rt->anchorMin = rt->anchorMax = Vector2(0.0f, 0.5f);
        // The pivot terms turn a left edge into a pivot position: size 100 by 80, pivot (0.5, 0)
        // and x 95 give (145, -40), which centres the child vertically.
        rt->anchoredPosition = Vector2(x + size.x * rt->pivot.x, (rt->pivot.y - 0.5f) * size.y);
        x += size.x + spacing;
    }
}

}  // namespace engine

CLAW_REGISTER_COMPONENT_AS(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup") {
    t.Field("spacing", &engine::HorizontalLayoutGroup::spacing);
    t.Field("childAlignment", &engine::HorizontalLayoutGroup::childAlignment);
}
