/*
 * Runs the game frame by frame and owns the scenes, their objects and the lists through which
 * components are called. Frame() fixes the order: starts, fixed steps, updates, scheduled work,
 * routines, late updates, rendering, then queued destruction. A component enters the lists through
 * RegisterComponent and leaves through RemoveComponent, which blanks its slots rather than closing
 * the gaps, so loops in progress keep valid indexes. The gaps are closed in EndOfFrame. Pointers
 * queued for later travel with a control block whose alive flag is tested before the pointer is
 * used.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// onlyActive tests each object's own flag, not its ancestors', so a caller starting below an
// inactive parent must check ActiveInHierarchy itself. An inactive object cuts off its whole
// subtree.
template <class F>
void ForEachInSubtree(GameObject* go, bool onlyActive, F&& f) {
    if (onlyActive && !go->ActiveSelf()) return;
    f(go);
    // Copy: callbacks may re-parent children.
    auto kids = go->transform->Children();
    for (Transform* c : kids) ForEachInSubtree(c->gameObject, onlyActive, f);
}

// Children come before their parent: for A with child B and grandchild C the result is C, B, A.
// DestroyObjectTree depends on this order.
void PostOrder(GameObject* go, std::vector<GameObject*>& out) {
    for (Transform* c : go->transform->Children()) PostOrder(c->gameObject, out);
    out.push_back(go);
}
}  // namespace

Engine::Engine(EngineSettings s) : settings(std::move(s)) {
    time.fixedDeltaTime = settings.fixedStep;
    time.maximumDeltaTime = settings.maximumDeltaTime;
    Random::InitState(settings.seed);
    g_current = this;
}

// Scenes go first, then the DontDestroyOnLoad scene, which UnloadScene refuses and which is
// therefore emptied by hand, and the systems last. g_current is set again so that handlers calling
// Current() reach this engine even if another one ran since.
Engine::~Engine() {
    // Tear down every scene so components hear OnDisable/OnDestroy while the
    // engine (and its systems) still exist.
    g_current = this;
    destroying = true;
    while (!scenes.empty()) UnloadScene(scenes.back().get());
    if (dontDestroyScene) {
        for (GameObject* root : dontDestroyScene->GetRootGameObjects()) DestroyObjectTree(root);
        dontDestroyScene.reset();
    }
    systems.clear();
    // Another engine may have become current during the teardown; its pointer must not be cleared.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::ReportFailure(const Component* c, const char* step, const char* what) {
    std::string who = c ? c->TypeName() + " on '" + c->GetName() + "'" : std::string("component");
    Log::Error(std::string(what) + " [" + who + ", " + step + "]", c);
}

// --- frame loop ------------------------------------------------------------

void Engine::Frame(double unscaled) {
    g_current = this;
    if (unscaled < 0) unscaled = 0;
    time.unscaledDeltaTime = static_cast<float>(unscaled);
    time.unscaledTime += unscaled;
    // The cap applies before the time scale. With a maximum of 0.1 and a scale of 2, a frame of
    // 0.5 seconds gives 0.1 * 2 = 0.2 seconds of game time.
    const float dt = std::min(static_cast<float>(unscaled), time.maximumDeltaTime) * time.timeScale;
    time.deltaTime = dt;
    time.time += dt;
    ++time.frameCount;

    // Index loops: a callback run here may create a system on first use.
    for (size_t si = 0; si < systems.size(); ++si) systems[si]->BeginFrame();
    StartPending();
    fixedAccumulator += dt;
    FixedTicks();

    RunStep(UpdateStep, Component::IdleUpdate, "Update", [](Component* c) { c->Update(); });

    // Asynchronous completions first, so routines awaiting them resume now.
    if (!scheduled.empty()) {
        std::vector<Scheduled> due;
        std::vector<Scheduled> later;
        // Work is due only if it was queued in an earlier frame: queued in frame 7, it runs in
        // frame 8, even if it was queued before this point of frame 7. Both lists are split off
        // before anything runs, so a function may call ScheduleNextFrame without disturbing the
        // loop.
        for (auto& s : scheduled) (s.frame < time.frameCount ? due : later).push_back(std::move(s));
        scheduled = std::move(later);
        for (auto& s : due) {
            try {
                s.fn();
            } catch (const std::exception& e) {
                Log::Error(std::string("Scheduled operation failed: ") + e.what());
            }
        }
    }
    routines.ResumeDue();

    for (size_t si = 0; si < systems.size(); ++si) systems[si]->AfterRoutines(dt);

    RunStep(LateStep, Component::IdleLateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });

    for (size_t si = 0; si < systems.size(); ++si) systems[si]->Render();
    EndOfFrame();
    for (size_t si = 0; si < systems.size(); ++si) systems[si]->EndFrame();
}

// Index loop over the step's list: a callback may add components (they take
// the step from the next pass on) or remove them (their slot reads null).
template <class Call> void Engine::RunStep(StepKind kind, unsigned char idleFlag, const char* name, Call call) {
    StepList& list = steps[kind];
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        // The default version of a step sets this flag on its first run, so a component that does
        // not override the step is called once and loses its slot on the next pass.
        if (c->idleSteps & idleFlag) {
            list.items[i] = nullptr;
            c->stepSlot[kind] = static_cast<size_t>(-1);
            ++list.dead;
            continue;
        }
        // Slots are handed out at registration, before Start has run; the started test keeps a
        // step from coming ahead of it.
        if (c->started && c->IsActiveAndEnabled()) CallGuarded(c, name, [c, &call] { call(c); });
    }
}

// Closes the gaps in a step list once there are more than 64 and they make up over a quarter of
// it. With 400 slots, 100 gaps are left alone (100 * 4 is not above 400) and 101 are closed. Every
// stepSlot must be renumbered afterwards, as RunStep and RemoveComponent find slots by it. Must
// not run inside a RunStep loop, whose count and index would no longer fit.
void Engine::CompactSteps() {
    for (int k = 0; k < 3; ++k) {
        StepList& list = steps[k];
        if (list.dead <= 64 || list.dead * 4 <= list.items.size()) continue;
        std::erase(list.items, nullptr);
        for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->stepSlot[k] = i;
        list.dead = 0;
    }
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
    // The small allowance keeps rounding in the summed frame times from causing one extra frame at
    // the end.
    const double end = time.time + seconds - 1e-9;
    while (time.time < end) {
        const double before = time.time;
        Frame();
        if (time.time == before) break;  // time scale 0: game time cannot advance
    }
}

void Engine::StartPending() {
    // What waits to start waits for its object to become active or for itself
    // to be switched on: with nothing new waiting and neither having happened
    // anywhere since the last pass, no waiting component can start now.
    const uint64_t hierarchy = GameObject::HierarchyEpoch(), enables = Component::EnableEpoch();
    if (pendingStart.size() == startsLooked.waiting && hierarchy == startsLooked.hierarchy &&
        enables == startsLooked.enables)
        return;
    // Components created by a Start run start in this same pass. Those still
    // waiting move up in place, in their order.
    size_t kept = 0;
    // The size is read again on each turn because a Start may register components, which append to
    // this list. For waiting A, ready B and waiting C: A stays in slot 0, B starts, C moves to
    // slot 1, and the erase below cuts the list to two.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        // The control block is asked first, because c may point to freed memory once the component
        // is gone.
        if (!pendingStart[i].ctl->alive) continue;
        Component* c = pendingStart[i].c;
        if (c->destroyed || c->started) continue;
        if (!c->IsActiveAndEnabled()) {
            if (kept != i) pendingStart[kept] = std::move(pendingStart[i]);
            ++kept;
            continue;
        }
        // Set before the call, so a Start that fails is not tried again and the component still
        // gets its steps.
        c->started = true;
        CallGuarded(c, "Start", [c] { c->Start(); });
    }
    pendingStart.erase(pendingStart.begin() + static_cast<std::ptrdiff_t>(kept), pendingStart.end());
    // The epochs from before the pass: a Start that switched something on
    // gets it looked at in the next one.
    startsLooked = {pendingStart.size(), hierarchy, enables};
}

void Engine::FixedTicks() {
    const double step = time.fixedDeltaTime;
    if (step <= 0) return;
    // At most maximumDeltaTime worth of steps per frame; a slow or scaled-up
    // frame drops the rest instead of piling up work for the next ones.
    const int maxSteps = std::max(1, static_cast<int>(time.maximumDeltaTime / step + 1e-4));
    int steps = 0;
    while (fixedAccumulator + 1e-7 >= step) {
        // Reached when the limit has been used up and another step is still due. With a step of
        // 0.02, a limit of 5 and 0.33 accumulated, five steps leave 0.23, and fmod keeps only 0.01
        // for the next frame.
        if (steps++ == maxSteps) {
            fixedAccumulator = std::fmod(fixedAccumulator, step);
            break;
        }
        fixedAccumulator -= step;
        time.fixedTime += step;
        ++time.fixedStepCount;
        time.inFixedStep = true;
        RunStep(FixedStep, Component::IdleFixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        for (size_t si = 0; si < systems.size(); ++si) systems[si]->PhysicsStep(static_cast<float>(step));
        routines.ResumeFixedDue();
        time.inFixedStep = false;
    }
    // The tolerance in the loop condition can admit a step slightly too early and leave a tiny
    // negative rest.
    if (fixedAccumulator < 0) fixedAccumulator = 0;
}

// Stamps the work with the current frame number; Frame() runs it once the count has moved past
// that.
void Engine::ScheduleNextFrame(std::function<void()> fn) {
    scheduled.push_back({time.frameCount, std::move(fn)});
}

// --- scenes --------------------------------------------------------------

Scene* Engine::CreateScene(const std::string& name, int buildIndex, const std::string& path) {
    auto s = std::make_unique<Scene>();
    s->name = name;
    s->buildIndex = buildIndex;
    s->path = path;
    s->handle = nextSceneHandle++;
    Scene* p = s.get();
    scenes.push_back(std::move(s));
    if (!activeScene) activeScene = p;
    return p;
}

// s is looked up among the loaded scenes before it is dereferenced, so null or a scene already
// freed gives false. The DontDestroyOnLoad scene is not in that list and cannot become active.
bool Engine::SetActiveScene(Scene* s) {
    for (auto& sc : scenes)
        if (sc.get() == s && s->isLoaded) { activeScene = s; return true; }
    return false;
}

Scene* Engine::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return scenes[static_cast<size_t>(index)].get();
}

Scene* Engine::FindSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes)
        if (s->buildIndex == buildIndex) return s.get();
    return nullptr;
}

Scene* Engine::DontDestroyOnLoadScene() {
    if (!dontDestroyScene) {
        dontDestroyScene = std::make_unique<Scene>();
        dontDestroyScene->name = "DontDestroyOnLoad";
        dontDestroyScene->handle = nextSceneHandle++;
    }
    return dontDestroyScene.get();
}

void Engine::UnloadScene(Scene* s) {
    if (!s || s == dontDestroyScene.get()) return;
    // Handlers may create objects while the scene goes; they go with it, or
    // their components would stay registered after the scene's storage is freed.
    for (int pass = 0; pass < 16 && s->ObjectCount() > 0; ++pass)
        for (GameObject* root : s->GetRootGameObjects())
            if (root->IsAlive()) DestroyObjectTree(root);
    if (s->ObjectCount() > 0) {
        Log::Error("Scene '" + s->name + "' kept creating objects while it was unloaded; they were moved to the active scene");
        Scene* other = nullptr;
        for (auto& sc : scenes) if (sc.get() != s) { other = sc.get(); break; }
        if (!other) other = DontDestroyOnLoadScene();
        for (GameObject* root : s->GetRootGameObjects()) MoveToScene(root, other);
    }
    s->isLoaded = false;
    auto it = std::find_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; });
    if (it == scenes.end()) return;
    // Holds the scene until the function returns, so its storage goes only after activeScene has
    // been pointed elsewhere. With no scene left activeScene is null, and CreateObject then makes
    // an "Untitled" one when needed.
    std::unique_ptr<Scene> keep = std::move(*it);
    scenes.erase(it);
    if (activeScene == s) activeScene = scenes.empty() ? nullptr : scenes.front().get();
}

// Moves ownership of the whole subtree, inactive objects included, and leaves the parent links
// alone. The objects keep their relative order. Moving to null or to the scene it is already in
// does nothing.
void Engine::MoveToScene(GameObject* go, Scene* target) {
    Scene* from = go->scene;
    if (!target || from == target) return;
    std::vector<GameObject*> tree;
    ForEachInSubtree(go, false, [&](GameObject* g) { tree.push_back(g); });
    std::unordered_set<GameObject*> set(tree.begin(), tree.end());
    if (from) {
        auto& objs = from->objects;
        for (auto& up : objs)
            if (up && set.count(up.get())) {
                up->scene = target;
                // Appending while looping over objs is sound because the two scenes differ, as
                // checked at the top. The emptied entries are erased after the loop.
                target->objects.push_back(std::move(up));
            }
        std::erase_if(objs, [](auto& up) { return !up; });
    }
}

// --- objects ----------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name, Transform* parent, Scene* scene) {
    if (parent) scene = parent->gameObject->scene;
    if (!scene) scene = activeScene ? activeScene : CreateScene("Untitled");
    std::unique_ptr<GameObject> go(new GameObject(name));
    auto t = std::make_unique<Transform>();
    t->gameObject = go.get();
    t->transform = t.get();
    go->transform = t.get();
    go->components.push_back(std::move(t));
    ++GameObject::componentsEpoch;
    go->scene = scene;
    if (parent) {
        go->transform->parent = parent;
        parent->children.push_back(go->transform);
    }
    GameObject* p = go.get();
    scene->objects.push_back(std::move(go));
    return p;
}

// Puts the component in all three step lists without asking which steps it overrides; RunStep
// weeds out the idle ones. Type lists gathered earlier are extended here, so they stay complete
// without another scan.
void Engine::RegisterComponent(Component* c) {
    ++GameObject::componentsEpoch;
    c->engineIndex = components.size();
    components.push_back(c);
    for (int k = 0; k < 3; ++k) {
        c->stepSlot[k] = steps[k].items.size();
        steps[k].items.push_back(c);
    }
    pendingStart.push_back({c->Control(), c});
    for (TypeList* list : typeListsInUse)
        if (void* typed = list->cast(c)) list->items.push_back({c, typed});
}

// Builds the list of live components of one type by a full scan; RegisterComponent and
// RemoveComponent keep it current from then on. To be called once per slot: a second call would
// free the first list while typeListsInUse still points to it. cast returns null for components of
// other types.
const Engine::TypeList& Engine::GatherTypeList(size_t slot, void* (*cast)(Component*)) const {
    if (slot >= typeLists.size()) typeLists.resize(slot + 1);
    auto list = std::make_unique<TypeList>();
    list->cast = cast;
    for (Component* c : components)
        if (c && !c->destroyed)
            if (void* typed = cast(c)) list->items.push_back({c, typed});
    typeListsInUse.push_back(list.get());
    typeLists[slot] = std::move(list);
    return *typeLists[slot];
}

// Wakes the active part of a subtree, parents first. The flags are set before each call, so Awake
// runs once in a component's life and OnEnable once per OnDisable, even if a handler leads back
// here.
void Engine::RunAwakeAndEnable(GameObject* root) {
    ForEachInSubtree(root, true, [this](GameObject* g) {
        for (size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            if (c == g->transform) continue;
            // An Awake or OnEnable may switch its own object off; the rest of the object's
            // components then wait for the next activation.
            if (!g->ActiveInHierarchy() || c->destroyed) return;
            if (!c->awoken) { c->awoken = true; CallGuarded(c, "Awake", [c] { c->Awake(); }); }
            // Tested after Awake, which may have disabled the component or its object.
            if (c->enabled && !c->enableCalled && g->ActiveInHierarchy()) {
                c->enableCalled = true;
                CallGuarded(c, "OnEnable", [c] { c->OnEnable(); });
            }
        }
    });
}

// Does the same for a list of new objects in the given order, without walking down to children, so
// the list must name every object to be woken. Objects an earlier handler woke are passed over by
// their flags.
void Engine::Activate(const std::vector<GameObject*>& created) {
    for (GameObject* g : created) {
        if (!g->IsAlive() || !g->ActiveInHierarchy()) continue;
        for (size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            if (c == g->transform || c->destroyed) continue;
            if (!c->awoken) { c->awoken = true; CallGuarded(c, "Awake", [c] { c->Awake(); }); }
            if (c->enabled && !c->enableCalled && g->ActiveInHierarchy()) {
                c->enableCalled = true;
                CallGuarded(c, "OnEnable", [c] { c->OnEnable(); });
            }
        }
    }
}

void Engine::RunDisable(GameObject* root) {
    // The root may have just been switched off itself: walk it whatever its own
    // flag says, and below it only the children that were active.
    auto disable = [this](GameObject* g) {
        for (size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            if (c == g->transform) continue;
            // Routines stop for every component, even one whose OnEnable never ran.
            routines.StopAll(c);
            if (c->enableCalled) {
                c->enableCalled = false;
                CallGuarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    };
    disable(root);
    auto kids = root->transform->Children();
    for (Transform* child : kids) ForEachInSubtree(child->gameObject, true, disable);
}

// Only queues; the object lives until EndOfFrame. A delay counts game time, so it stands still at
// time scale 0, and zero or less means this frame. destroyPending keeps an object from being
// queued twice; for a component queued twice, the alive test in EndOfFrame skips the second entry.
void Engine::Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    if (delay > 0) {
        delayedDestroy.push_back({obj->Control(), obj, time.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyPending) return;
        go->destroyPending = true;
    }
    pendingDestroy.push_back({obj->Control(), obj});
}

void Engine::DestroyImmediate(Object* obj) {
    if (obj && obj->IsAlive()) DestroyNow(obj);
}

void Engine::EndOfFrame() {
    if (!delayedDestroy.empty()) {
        std::vector<Delayed> keep;
        for (auto& d : delayedDestroy) {
            if (!d.ctl->alive) continue;
            // Destroy with no delay appends to pendingDestroy, so what falls due now is destroyed
            // in the loop just below.
            if (d.due <= time.time + 1e-9) Destroy(d.obj, 0);
            else keep.push_back(d);
        }
        delayedDestroy = std::move(keep);
    }
    // OnDestroy handlers may destroy more; those go in this same pass.
    for (int guard = 0; guard < 64 && !pendingDestroy.empty(); ++guard) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& p : batch)
            if (p.ctl->alive) DestroyNow(p.obj);
    }
    // Keep the component list dense.
    if (deadComponents > 64 && deadComponents * 4 > components.size()) {
        std::erase(components, nullptr);
        deadComponents = 0;
        for (size_t i = 0; i < components.size(); ++i) components[i]->engineIndex = i;
    }
    CompactSteps();
}

// A component hears OnDisable only if its OnEnable ran, and OnDestroy only if its Awake did.
// RemoveComponent must come before the final erase, which frees c.
void Engine::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) { DestroyObjectTree(go); return; }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c || c->destroyed) return;
    if (c == c->transform) {
        Log::Error("A transform cannot be removed from its object", c);
        return;
    }
    routines.StopAll(c);
    if (c->enableCalled) {
        c->enableCalled = false;
        CallGuarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken) CallGuarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->destroyed = true;
    RemoveComponent(c);
    auto& list = c->gameObject->components;
    std::erase_if(list, [c](auto& up) { return up.get() == c; });
}

// Works in full passes over the tree: every OnDisable comes before the first OnDestroy, and
// nothing is detached or freed until the handlers are done, so they still find their parents and
// children. Marking the objects as pending first makes a Destroy call on them from a handler do
// nothing.
void Engine::DestroyObjectTree(GameObject* root) {
    std::vector<GameObject*> post;
    PostOrder(root, post);
    for (GameObject* g : post) g->destroyPending = true;
    for (GameObject* g : post)
        for (auto& up : g->components) {
            Component* c = up.get();
            if (c == g->transform) continue;
            routines.StopAll(c);
            if (c->enableCalled) {
                c->enableCalled = false;
                CallGuarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    for (GameObject* g : post)
        for (size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            if (c == g->transform || c->destroyed) continue;
            if (c->awoken) CallGuarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            c->destroyed = true;
        }
    root->transform->DetachFromParent();
    std::unordered_set<GameObject*> set(post.begin(), post.end());
    for (GameObject* g : post) {
        for (auto& up : g->components) {
            up->destroyed = true;
            RemoveComponent(up.get());
        }
        g->MarkDead();
    }
    Scene* s = root->scene;
    if (s) {
        // Children are freed with the root; keep their storage until then.
        std::vector<std::unique_ptr<GameObject>> doomed;
        // Ownership moves out first, so the scene's list is already free of gaps when the
        // destructors run.
        for (auto& up : s->objects)
            if (up && set.count(up.get())) doomed.push_back(std::move(up));
        std::erase_if(s->objects, [](auto& up) { return !up; });
        doomed.clear();
    }
}

// Takes a component out of every list while it is still intact, since the type lists need cast(c)
// to work on it. A transform was never registered: its index is beyond every list, and the checks
// pass it by.
void Engine::RemoveComponent(Component* c) {
    ++GameObject::componentsEpoch;
    c->MarkDead();
    if (c->engineIndex < components.size() && components[c->engineIndex] == c) {
        // Blanked, not erased: erasing would shift the engineIndex of all later components and
        // upset index loops such as the broadcasts.
        components[c->engineIndex] = nullptr;
        ++deadComponents;
    }
    // Only a component still registered can be in a type list.
    if (c->engineIndex != static_cast<size_t>(-1))
        for (TypeList* list : typeListsInUse)
            if (list->cast(c))
                for (size_t i = list->items.size(); i-- > 0;)
                    if (list->items[i].c == c) {
                        list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
    c->engineIndex = static_cast<size_t>(-1);
    for (int k = 0; k < 3; ++k) {
        StepList& list = steps[k];
        if (c->stepSlot[k] < list.items.size() && list.items[c->stepSlot[k]] == c) {
            list.items[c->stepSlot[k]] = nullptr;
            ++list.dead;
        }
        c->stepSlot[k] = static_cast<size_t>(-1);
    }
}

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> r;
    auto add = [&](const Scene* s) {
        for (auto& up : s->objects)
            if (up && up->IsAlive() && (includeInactive || up->ActiveInHierarchy())) r.push_back(up.get());
    };
    for (auto& s : scenes) add(s.get());
    if (dontDestroyScene) add(dontDestroyScene.get());
    return r;
}

// Unlike RunStep, this does not ask whether Start has run, and components added by a handler are
// reached in the same pass, because the size is read on each turn.
void Engine::BroadcastApplicationPause(bool paused) {
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c && c->IsActiveAndEnabled()) CallGuarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::BroadcastApplicationQuit() {
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c && c->IsActiveAndEnabled()) CallGuarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

}  // namespace engine
