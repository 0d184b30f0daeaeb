#pragma once
// A loaded scene: it owns its scene objects.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    std::string name;
    std::string path;
    int buildIndex = -1;
    int handle = 0;
    bool isLoaded = true;

    std::vector<GameObject*> GetRootGameObjects() const;
    size_t ObjectCount() const { return objects.size(); }
    bool IsValid() const { return isLoaded; }

private:
    friend class Engine;
    std::vector<std::unique_ptr<GameObject>> objects;
};

}  // namespace engine
