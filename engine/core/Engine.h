#pragma once
// The frame loop and the owner of scenes, objects and routines.
//
// One frame:
//  1. systems' BeginFrame (platform events to input; pointer routing)
//  2. Start for every enabled component that has not started, creation order
//  3. fixed ticks: FixedUpdate on components, then systems' PhysicsStep, then
//     routines waiting for a fixed step (NextFixedStep, WaitForFixedSeconds)
//  4. Update
//  5. routines resume; scheduled completions (scene loads) run
//  6. systems' AfterRoutines (tweens, animation)
//  7. LateUpdate
//  8. systems' Render
//  9. destroyed objects are removed
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

struct EngineSettings {
    float fixedStep = 0.02f;
    float maximumDeltaTime = 0.3333f;
    double headlessStep = 1.0 / 60.0;
    uint64_t seed = 1;
    std::string dataDir;    // where the store and analytics live
    std::string assetsDir;  // root of scenes, build list and resources
    bool headless = true;
};

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float dt) {}
    virtual void AfterRoutines(float dt) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Frame(double unscaledDelta);
    void Frame() { Frame(settings.headlessStep); }
    void RunFrames(int n);
    void RunSeconds(double gameSeconds);

    const EngineSettings& Settings() const { return settings; }
    EngineSettings& MutableSettings() { return settings; }
    TimeState& GetTime() { return time; }

    // Systems are created on first use and stepped in the order of creation;
    // one made while the systems are being stepped joins in the same pass.
    // Asked many times a frame (every key query asks for the input system):
    // a system once found sits in its type's slot, read without a hash lookup.
    template <class T> T& System() {
        const size_t slot = SystemSlot<T>();
        if (slot < systemSlots.size() && systemSlots[slot]) return static_cast<T&>(*systemSlots[slot]);
        auto it = systemIndex.find(std::type_index(typeid(T)));
        if (it != systemIndex.end()) return static_cast<T&>(*Slot(slot, systems[it->second].get()));
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        systemIndex[std::type_index(typeid(T))] = systems.size();
        systems.push_back(std::move(sys));
        Slot(slot, &ref);
        return ref;
    }
    template <class T> T* FindSystem() {
        const size_t slot = SystemSlot<T>();
        if (slot < systemSlots.size() && systemSlots[slot]) return static_cast<T*>(systemSlots[slot]);
        auto it = systemIndex.find(std::type_index(typeid(T)));
        return it == systemIndex.end() ? nullptr : static_cast<T*>(Slot(slot, systems[it->second].get()));
    }

    // Scenes
    Scene* CreateScene(const std::string& name, int buildIndex = -1, const std::string& path = "");
    Scene* ActiveScene() const { return activeScene; }
    bool SetActiveScene(Scene* s);
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* FindSceneByBuildIndex(int buildIndex) const;
    Scene* DontDestroyOnLoadScene();
    // Removes every object of the scene at once (disable, destroy) and the scene.
    void UnloadScene(Scene* s);
    void MoveToScene(GameObject* root, Scene* s);

    // Objects
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr, Scene* scene = nullptr);
    void Destroy(Object* obj, float delay = 0.0f);
    void DestroyImmediate(Object* obj);
    // Awake and OnEnable for freshly built objects, in the given (file) order.
    void Activate(const std::vector<GameObject*>& created);
    std::vector<GameObject*> AllObjects(bool includeInactive = true) const;
    // Components by type, in creation order. Each type asked for is gathered
    // by one scan of every component on its first query and kept up to date
    // from then on as components are added and removed; a query only filters
    // its list by the components' active and enabled state.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypedComponent& e : TypeListOf<T>().items)
            if (!e.c->destroyed && (includeInactive || e.c->IsActiveAndEnabled())) return static_cast<T*>(e.typed);
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> r;
        const TypeList& list = TypeListOf<T>();
        r.reserve(list.items.size());
        for (const TypedComponent& e : list.items)
            if (!e.c->destroyed && (includeInactive || e.c->IsActiveAndEnabled())) r.push_back(static_cast<T*>(e.typed));
        return r;
    }
    // The same answer from a scan of every component, as the lists were built.
    template <class T> std::vector<T*> ScanObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> r;
        for (Component* c : components)
            if (c && !c->destroyed && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) r.push_back(t);
        return r;
    }

    RoutineScheduler& Routines() { return routines; }
    // Runs fn in the routine phase of the next frame (async completions).
    void ScheduleNextFrame(std::function<void()> fn);

    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    // The game quits or goes to the background: components hear of it.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    bool QuitRequested() const { return quitRequested; }
    void RequestQuit() { quitRequested = true; }

    // Internal: component bookkeeping used by GameObject.
    void RegisterComponent(Component* c);
    void RunAwakeAndEnable(GameObject* go);
    void RunDisable(GameObject* go);
    // Runs one callback of a component; a failure is logged and goes no further.
    template <class Fn> void CallGuarded(Component* c, const char* step, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportFailure(c, step, e.what());
        } catch (...) {
            ReportFailure(c, step, "unknown failure");
        }
    }
    static void ReportFailure(const Component* c, const char* step, const char* what);

private:
    void StartPending();
    void FixedTicks();
    void EndOfFrame();
    void DestroyNow(Object* obj);
    void DestroyObjectTree(GameObject* go);
    void RemoveComponent(Component* c);
    void ReleaseObject(GameObject* go);

    EngineSettings settings;
    TimeState time;
    double fixedAccumulator = 0;
    int targetFrameRate = -1;
    bool quitRequested = false;

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> dontDestroyScene;
    Scene* activeScene = nullptr;
    int nextSceneHandle = 1;

    std::vector<Component*> components;  // creation order; null once removed
    size_t deadComponents = 0;           // the nulls in components
    // Per frame step (fixed, update, late): the components that may still take
    // it, in creation order; those whose type leaves the step alone drop out.
    struct StepList {
        std::vector<Component*> items;
        size_t dead = 0;
    };
    enum StepKind { FixedStep, UpdateStep, LateStep };
    StepList steps[3];
    template <class Call> void RunStep(StepKind kind, unsigned char idleFlag, const char* name, Call call);
    void CompactSteps();
    // Held with the control block so removing a component needs no search.
    struct PendingStart { std::shared_ptr<ObjectControl> ctl; Component* c; };
    std::vector<PendingStart> pendingStart;
    // What the last start pass left waiting, and the epochs it looked in.
    struct StartsLooked { size_t waiting = 0; uint64_t hierarchy = 0, enables = 0; };
    StartsLooked startsLooked;
    // The control block is taken when the destroy is asked for: the object
    // may be freed before the end of the frame (a scene unload), and then
    // its pointer must not be touched.
    struct Pending { std::shared_ptr<ObjectControl> ctl; Object* obj; };
    std::vector<Pending> pendingDestroy;
    struct Delayed { std::shared_ptr<ObjectControl> ctl; Object* obj; double due; };
    std::vector<Delayed> delayedDestroy;
    struct Scheduled { long long frame; std::function<void()> fn; };
    std::vector<Scheduled> scheduled;

    RoutineScheduler routines;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::unordered_map<std::type_index, size_t> systemIndex;
    // Each system type's slot number, the same in every engine, given on first use.
    static inline std::atomic<size_t> nextSystemSlot{0};
    template <class T> static size_t SystemSlot() {
        static const size_t slot = nextSystemSlot++;
        return slot;
    }
    std::vector<EngineSystem*> systemSlots;
    EngineSystem* Slot(size_t slot, EngineSystem* sys) {
        if (slot >= systemSlots.size()) systemSlots.resize(slot + 1, nullptr);
        systemSlots[slot] = sys;
        return sys;
    }
    bool destroying = false;

    // The per-type lists behind FindObjectsOfType. An entry keeps the
    // component and the same object as the queried type (which may sit at
    // another address with multiple inheritance).
    struct TypedComponent { Component* c; void* typed; };
    struct TypeList {
        void* (*cast)(Component*) = nullptr;
        std::vector<TypedComponent> items;
    };
    static inline std::atomic<size_t> nextTypeSlot{0};
    template <class T> static size_t TypeSlot() {
        static const size_t slot = nextTypeSlot++;
        return slot;
    }
    template <class T> static void* CastTo(Component* c) { return dynamic_cast<T*>(c); }
    mutable std::vector<std::unique_ptr<TypeList>> typeLists;  // by slot; null until asked for
    mutable std::vector<TypeList*> typeListsInUse;
    template <class T> const TypeList& TypeListOf() const {
        const size_t slot = TypeSlot<T>();
        if (slot < typeLists.size() && typeLists[slot]) return *typeLists[slot];
        return GatherTypeList(slot, &CastTo<T>);
    }
    const TypeList& GatherTypeList(size_t slot, void* (*cast)(Component*)) const;
};

}  // namespace engine
