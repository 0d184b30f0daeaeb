/*
 * Gives each object its control block and id, and passes removal and scene moves on to the current
 * Engine. Those calls do nothing for a null object or when no engine is current. The remaining
 * functions word the messages for missing references and failed listeners.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
// Atomic, so objects made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextInstanceId{1};
}

Object::Object() : control(std::make_shared<ObjectControl>()), instanceId(g_nextInstanceId++) {}

Object::~Object() { control->alive = false; }

void Object::Destroy(Object* obj, float delay) {
    if (obj && Engine::HasCurrent()) Engine::Current().Destroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj && Engine::HasCurrent()) Engine::Current().DestroyImmediate(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj || !Engine::HasCurrent()) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject;
    }
    if (!go) return;
    // Only whole trees move between scenes.
    Engine& e = Engine::Current();
    // Starting from the root means that naming a child moves its parents and siblings too.
    e.MoveToScene(go->transform->Root()->gameObject, e.DontDestroyOnLoadScene());
}

std::string DescribeMissing(const Object* owner, const char* field) {
    std::string type = "object";
    std::string objName;
    // A null owner fails this cast and the next test, and reads as "object on ''".
    if (auto* c = dynamic_cast<const Component*>(owner)) {
        type = c->TypeName();
        objName = c->gameObject ? c->gameObject->name : std::string();
    } else if (owner) {
        objName = owner->GetName();
    }
    return "Missing reference: " + type + " on '" + objName + "' needs its field '" + field + "' set";
}

void ReportListenerFailure(const char* what, const std::shared_ptr<ObjectControl>&) {
    Log::Error(std::string("Event listener failed: ") + what);
}

}  // namespace engine
