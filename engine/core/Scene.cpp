/*
 * Collects a scene's top-level objects: those whose transform has no parent, skipping empty slots.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> r;
    for (auto& o : objects)
        if (o && !o->transform->Parent()) r.push_back(o.get());
    return r;
}

}  // namespace engine
