#pragma once
// Root of everything the scene holds. Each object owns a small control block
// that outlives it, so weak references (Ref<T>) can tell that it is gone.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

struct ObjectControl {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Components answer with their scene object's name.
    virtual const std::string& GetName() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    uint64_t GetInstanceId() const { return instanceId; }
    const std::shared_ptr<ObjectControl>& Control() const { return control; }
    bool IsAlive() const { return control->alive; }

    // Removal happens at the end of the frame (or once the delay of game
    // time has passed); until then the object goes on working.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    static void DestroyImmediate(Object* obj);
    static void DontDestroyOnLoad(Object* obj);

    std::string name;

protected:
    void MarkDead() { control->alive = false; }

private:
    friend class Engine;
    std::shared_ptr<ObjectControl> control;
    uint64_t instanceId;
};

// Thrown by Ref<T>::Required when content left a field empty that a reaction
// needs; the engine catches it at the callback boundary and logs it.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
