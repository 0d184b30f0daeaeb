/*
 * Places active child elements in a row by rewriting their anchors and positions every LateUpdate,
 * so values set on them elsewhere are overwritten. Sizes, spacing and the row's width are all in
 * reference pixels.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::LateUpdate() { Layout(); }

void HorizontalLayoutGroup::Layout() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> row;
    for (Transform* child : transform->Children())
        if (child->gameObject->ActiveSelf())
            if (auto* rt = child->gameObject->GetComponent<RectTransform>()) row.push_back(rt);
    if (row.empty()) return;
    // The empty check above keeps the unsigned size() - 1 from wrapping around.
    float total = spacing * static_cast<float>(row.size() - 1);
    for (RectTransform* rt : row) total += rt->sizeDelta.x;
    const float width = own->RectSize().x;
    float x = 0.0f;
    if (childAlignment == Alignment::Center) x = (width - total) * 0.5f;
    else if (childAlignment == Alignment::Right) x = width - total;
    // Anchored to this element's left middle, so positions are plain offsets along the row.
    for (RectTransform* rt : row) {
        const Vector2 size = rt->sizeDelta;
        rt->anchorMin = rt->anchorMax = Vector2(0.0f, 0.5f);
        // In a 400-wide element, two centred 100-wide children with spacing 20 total 220, so x
        // starts at 90; with pivot 0.5 they sit at 140 and 260.
        rt->anchoredPosition = Vector2(x + size.x * rt->pivot.x, (rt->pivot.y - 0.5f) * size.y);
        x += size.x + spacing;
    }
}

}  // namespace engine

CLAW_REGISTER_COMPONENT_AS(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup") {
    t.Field("spacing", &engine::HorizontalLayoutGroup::spacing);
    t.Field("childAlignment", &engine::HorizontalLayoutGroup::childAlignment);
}
