/*
 * Builds UI objects directly in code, with no scene file, and drives them with a simulated mouse.
 * A test makes a canvas first and parents elements to its transform, or to one another's, then
 * sends pointer steps in the order press, move, release. A pointer step runs one engine frame
 * before it returns, so its effects can be checked right after. The free functions are inline
 * because several test sources include them.
 */
#pragma once
// Small builders for UI tests: canvases, elements placed by anchors, and a
// component that records the pointer notifications it receives.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// Tests fill this by position in braces, so the order of the members is part of its use: swapping
// two Vector2 members would still compile and misplace elements. Left empty, it means 100x100
// centred on the parent.
struct Placement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 size{100, 100};
    engine::Vector2 position{0, 0};
};

// Created without a parent, so the canvas is a root one. The RectTransform is added beside it
// because tests also read the canvas's own rectangle.
inline engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// The parent can be any transform, including that of a plain object with no RectTransform.
inline engine::RectTransform* MakeElement(const std::string& name, engine::Transform* parent, const Placement& p) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->sizeDelta = p.size;
    rt->anchoredPosition = p.position;
    return rt;
}

// Appends an entry per notification in order of arrival. Entries copy the values they need, so
// they stay readable after the event is over.
class PointerRecorder : public engine::Component {
public:
    struct Entry {
        std::string what;
        engine::Vector2 delta;
        bool hitWorld;
    };
    std::vector<Entry> entries;

    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (auto& e : entries) n.push_back(e.what);
        return n;
    }
    int Count(const std::string& what) const {
        int n = 0;
        // The comparison yields 0 or 1, which is added to the total.
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    void OnPointerDown(const engine::PointerEventData& e) override { Add("Down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Add("Up", e); }
    void OnPointerEnter(const engine::PointerEventData& e) override { Add("Enter", e); }
    void OnPointerExit(const engine::PointerEventData& e) override { Add("Exit", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Add("Click", e); }
    void OnBeginDrag(const engine::PointerEventData& e) override { Add("BeginDrag", e); }
    void OnDrag(const engine::PointerEventData& e) override { Add("Drag", e); }
    void OnEndDrag(const engine::PointerEventData& e) override { Add("EndDrag", e); }

private:
    void Add(const std::string& what, const engine::PointerEventData& e) { entries.push_back({what, e.delta, e.hitWorld}); }
};

// The desktop pointer: the mouse's left button, fed before a frame runs.
inline void PointerDown(engine::Engine& e, engine::Vector2 p) {
    engine::Input::FeedMousePosition(p);
    engine::Input::FeedMouseButton(0, true);
    e.Frame();
}
// Leaves the button as it was: a drag after PointerDown, a hover otherwise.
inline void PointerMove(engine::Engine& e, engine::Vector2 p) {
    engine::Input::FeedMousePosition(p);
    e.Frame();
}
// The pointer moves to the point in the same frame as the release, so the release happens there
// and not at the last position.
inline void PointerUp(engine::Engine& e, engine::Vector2 p) {
    engine::Input::FeedMousePosition(p);
    engine::Input::FeedMouseButton(0, false);
    e.Frame();
}

}  // namespace testing_support
