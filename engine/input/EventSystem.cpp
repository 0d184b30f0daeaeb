/*
 * Turns the pointer samples queued in the InputSystem into notifications on scene objects. Each
 * frame ProcessPointers runs the samples in order through OnDown, OnMove or OnUp, which find the
 * object under the pointer, update hovering and send the events, and then sends one drag for each
 * pointer still held. What must last between samples, such as the pressed and hovered objects,
 * sits in a PointerState per pointer id. Receivers may destroy objects or change the hierarchy, so
 * objects are kept as weak references and looked up again between sends.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

using Hook = void (Component::*)(const PointerEventData&);

// go and its parents, nearest first, held weakly: a receiver may destroy any of them.
std::vector<Ref<GameObject>> Chain(GameObject* go) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = go; g; g = g->ParentObject()) chain.emplace_back(g);
    return chain;
}

void SendToObject(GameObject* go, Hook hook, const PointerEventData& e) {
    if (!go || !go->ActiveInHierarchy()) return;
    // The list is copied before the first call, so a receiver that adds or removes components does
    // not disturb the loop. Each one is checked again just before its turn, since an earlier
    // receiver may have destroyed or disabled it.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Engine::Current().CallGuarded(c, "pointer notification", [&] { (c->*hook)(e); });
    }
}

bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* go) {
    for (const GameObject* g = go; g; g = g->ParentObject())
        if (g == ancestor) return true;
    return false;
}

}  // namespace

void SendPointerEvent(GameObject* go, Hook hook, const PointerEventData& e) {
    // The chain is fixed before anything is sent, so re-parenting by a receiver does not change
    // who else is told.
    for (auto& g : Chain(go))
        if (GameObject* obj = g.Get()) SendToObject(obj, hook, e);
}

EventSystem& EventSystem::Current() { return Engine::Current().System<EventSystem>(); }

void EventSystem::SetWorldRaycaster(WorldRaycaster fn) { Current().worldRaycaster = std::move(fn); }

void EventSystem::BeginFrame() { ProcessPointers(); }

void EventSystem::ProcessPointers() {
    InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    if (!input) return;
    for (const PointerSample& s : input->TakePointerSamples()) {
        PointerState& p = pointers[s.pointerId];
        p.data.pointerId = s.pointerId;
        switch (s.kind) {
            case PointerSample::Kind::Down: OnDown(p, s.position); break;
            case PointerSample::Kind::Move: OnMove(p, s.position); break;
            case PointerSample::Kind::Up: OnUp(p, s.position); break;
        }
        // A lifted finger's state is dropped, while the mouse keeps its own because it goes on
        // hovering without a button down.
        if (s.kind == PointerSample::Kind::Up && s.pointerId != InputSystem::MousePointerId) pointers.erase(s.pointerId);
    }
    for (auto& [id, p] : pointers) {
        // Pressed in frame 10, the flag is still false and no drag goes out; it is set below, so
        // frame 11 sends the first one. Pressed and released within one frame, a pointer sends no
        // drag at all.
        if (p.pressed && p.heldIntoThisFrame) SendDrag(p);
        p.heldIntoThisFrame = p.pressed;
    }
}

void EventSystem::SendDrag(PointerState& p) {
    GameObject* press = p.data.pointerPress.Get();
    if (!press) return;
    // Replaces the per-sample delta from OnMove with the way since the last drag: pressed at x 100
    // and moved to 104, then 110, in one frame, it is 10. If the pointer then rests, the next
    // delta is 0.
    p.data.delta = p.data.position - p.dragOrigin;
    p.dragOrigin = p.data.position;
    // Being held is enough to begin a drag; no distance has to be covered.
    if (!p.data.dragging) {
        p.data.dragging = true;
        SendPointerEvent(press, &Component::OnBeginDrag, p.data);
    }
    // Looked up again because an OnBeginDrag receiver may have destroyed the pressed object.
    if (GameObject* still = p.data.pointerPress.Get()) SendPointerEvent(still, &Component::OnDrag, p.data);
}

Graphic* EventSystem::RaycastUI(Vector2 point) {
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        // One layout pass per canvas; the per-element TakesPressAt would walk up the tree for each.
        auto items = (*c)->LayoutInDrawOrder();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->graphic->raycastTarget && it->groupsBlockRaycasts && it->hitRect.Contains(point)) return it->graphic;
    }
    return nullptr;
}

GameObject* EventSystem::RaycastAll(Vector2 point, Vector3* worldPoint, bool* isWorld) const {
    // Cleared first so that the flag holds on each way out. worldPoint is written for a world hit
    // only, so callers set it beforehand.
    if (isWorld) *isWorld = false;
    if (Graphic* g = RaycastUI(point)) return g->gameObject;
    Camera* cam = Camera::Main();
    if (!cam || !worldRaycaster) return nullptr;
    WorldHit hit = worldRaycaster(cam->ScreenPointToRay(point));
    if (!hit.object) return nullptr;
    if (worldPoint) *worldPoint = hit.point;
    if (isWorld) *isWorld = true;
    return hit.object;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    // Tests the position of the pointer's last sample. A pointer without state, such as a lifted
    // finger, is over nothing.
    if (auto it = pointers.find(pointerId); it != pointers.end()) return RaycastUI(it->second.data.position) != nullptr;
    return false;
}

void EventSystem::SetSelected(GameObject* go) { selected = go; }

// Enter and exit go to the objects that the pointer newly covers or left,
// below the deepest object both share, so moving between a button's children
// does not make the button feel a leave.
void EventSystem::UpdateHover(PointerState& p, GameObject* hit) {
    GameObject* old = p.data.pointerEnter.Get();
    if (old == hit) return;
    GameObject* common = nullptr;
    // Finds the nearest shared object: going from a button's label to its icon it is the button,
    // so only the label gets an exit and only the icon an enter. With nothing shared it stays null
    // and both chains are told in full.
    for (GameObject* g = old; g && !common; g = g->ParentObject())
        if (hit && IsSelfOrAncestor(g, hit)) common = g;
    // Set before sending, so the exit receivers already see the new object in the event data.
    p.data.pointerEnter = hit;
    for (auto& g : Chain(old)) {
        if (g.Get() == common) break;
        SendToObject(g.Get(), &Component::OnPointerExit, p.data);
    }
    std::vector<Ref<GameObject>> entered;
    for (auto& g : Chain(hit)) {
        if (g.Get() == common) break;
        entered.push_back(g);
    }
    for (auto& g : entered) SendToObject(g.Get(), &Component::OnPointerEnter, p.data);
}

void EventSystem::OnDown(PointerState& p, Vector2 pos) {
    Vector3 wp(0);
    bool world = false;
    GameObject* hit = RaycastAll(pos, &wp, &world);
    p.data.position = pos;
    p.data.delta = {0, 0};
    p.data.pressPosition = pos;
    p.data.dragging = false;
    p.data.worldPosition = wp;
    p.data.hitWorld = world;
    p.lastPosition = pos;
    p.dragOrigin = pos;
    // Hovering comes first, so a finger's enter reaches the object before its press does.
    UpdateHover(p, hit);
    p.pressed = true;
    p.heldIntoThisFrame = false;
    p.data.pointerPress = hit;
    // A press anywhere but the focused field (or its children) takes the keyboard focus away.
    if (GameObject* sel = selected.Get(); sel && !(hit && IsSelfOrAncestor(sel, hit))) selected = nullptr;
    // Sent after the focus was taken away, so a receiver that calls SetSelected here has the last
    // word.
    if (hit) SendPointerEvent(hit, &Component::OnPointerDown, p.data);
}

void EventSystem::OnMove(PointerState& p, Vector2 pos) {
    Vector3 wp(0);
    bool world = false;
    GameObject* hit = RaycastAll(pos, &wp, &world);
    p.data.delta = pos - p.lastPosition;
    p.data.position = pos;
    p.lastPosition = pos;
    // Over nothing, the world position of the last hit is kept.
    if (hit) {
        p.data.worldPosition = wp;
        p.data.hitWorld = world;
    }
    // Drags are gathered into one notification per frame (see ProcessPointers).
    UpdateHover(p, hit);
}

void EventSystem::OnUp(PointerState& p, Vector2 pos) {
    // A release elsewhere than the last sample counts as a move first, so that hovering, and with
    // it the click test below, uses the release position.
    if (pos != p.lastPosition) OnMove(p, pos);
    // The release frame still counts as held: its drag comes before the release.
    if (p.pressed && p.heldIntoThisFrame) SendDrag(p);
    p.data.delta = {0, 0};
    GameObject* hit = p.data.pointerEnter.Get();
    Ref<GameObject> press = p.data.pointerPress;
    // Read after SendDrag, which may only just have begun the drag.
    const bool wasDragging = p.data.dragging;
    p.pressed = false;
    p.heldIntoThisFrame = false;
    if (press) SendPointerEvent(press.Get(), &Component::OnPointerUp, p.data);
    // A click is a release over the pressed object, one of its children or its parents.
    const bool over = press && hit && (IsSelfOrAncestor(press.Get(), hit) || IsSelfOrAncestor(hit, press.Get()));
    // Having dragged does not rule out a click: a long press released over the same object gets
    // up, click and end of drag, in that order.
    if (over) SendPointerEvent(press.Get(), &Component::OnPointerClick, p.data);
    if (wasDragging && press) SendPointerEvent(press.Get(), &Component::OnEndDrag, p.data);
    // Cleared only after the sends, so up and click receivers can still see that a drag was going
    // on.
    p.data.dragging = false;
    p.data.pointerPress = nullptr;
    // A lifted finger no longer hovers over anything.
    if (p.data.pointerId != InputSystem::MousePointerId) UpdateHover(p, nullptr);
}

}  // namespace engine
