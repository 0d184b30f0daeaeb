#pragma once
// What a field codec may ask while content is checked and while it is applied.
#include <string>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/TextAsset.h"

namespace engine {

class GameObject;
struct TypeInfo;

class CheckContext {
public:
    virtual ~CheckContext() = default;
    virtual bool ObjectExists(const std::string& path) const = 0;
    // Registered types of the components on the object at path.
    virtual std::vector<const TypeInfo*> TypesAt(const std::string& path) const = 0;
    // Empty when the resource exists and is sound; otherwise the problem.
    virtual std::string CheckTemplate(const std::string& resourcePath) = 0;
    virtual std::string CheckText(const std::string& resourcePath) = 0;
    virtual std::string CheckResourceFile(const std::string& resourcePath, const std::vector<std::string>& extensions) = 0;
};

class ApplyContext {
public:
    virtual ~ApplyContext() = default;
    virtual GameObject* FindObject(const std::string& path) const = 0;
    virtual TemplateRef LoadTemplate(const std::string& resourcePath) = 0;
    virtual TextAssetRef LoadText(const std::string& resourcePath) = 0;
    // Full file path of a resource file (sprites, sounds), or empty.
    virtual std::string ResolveResourceFile(const std::string& resourcePath, const std::vector<std::string>& extensions) = 0;
};

// "Crane/Holder#Rope" -> {"Crane/Holder", "Rope"}
struct RefPath {
    std::string object;
    std::string type;
    static RefPath Parse(const std::string& s) {
        auto hash = s.find('#');
        if (hash == std::string::npos) return {s, ""};
        return {s.substr(0, hash), s.substr(hash + 1)};
    }
};

}  // namespace engine
