#pragma once
// Scene and template files: one JSON format for both.
//
//   {"objects": [ { "name": "Crane", "tag": "Untagged", "active": true,
//                   "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//                   "components": [ {"type": "ClawController", "clawHolderSpeed": 2.5,
//                                    "rope": "Crane/Rope#Rope"} ],
//                   "children": [ ... ] },
//                 { "template": "All Toys/Duck", "name": "Duck", "position": [1,0,2],
//                   "overrides": { "#ToyController": {...}, "Body#Rigidbody": {"mass": 2} } } ]}
//
// A template file holds exactly one root object. References name an object by
// its path from the file's root, starting with a root object's own name.
// A file is checked whole before anything is built from it.
#include <nlohmann/json.hpp>
#include <istream>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// The whole of an open file in one read (a stream copied character by
// character is slow where every call crosses into the host, as on the web).
std::string ReadWholeFile(std::istream& in);

class ContentLoader {
public:
    // Reads and parses a file; errors name it by displayName.
    static bool ReadJsonFile(const std::string& fullPath, const std::string& displayName, nlohmann::json& out,
                             std::vector<ContentError>& errors);
    // The same for text already in memory.
    static bool ParseJsonContent(const std::string& text, const std::string& displayName, nlohmann::json& out,
                                 std::vector<ContentError>& errors);
    // Checks a parsed scene (or template) document; fills the manifest.
    static std::vector<ContentError> CheckDocument(const nlohmann::json& doc, const std::string& file,
                                                   bool isTemplate, Manifest* manifest = nullptr);
    // Builds a checked scene document into the scene and runs creation and
    // enable on what it made. Returns the root objects.
    static std::vector<GameObject*> BuildScene(const nlohmann::json& doc, const std::string& file, Scene* scene);
    // Builds a template instance. With a position and rotation the root is
    // placed there in world space; otherwise it keeps the template's own
    // placement relative to the parent.
    static GameObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent, const Vector3* position,
                                   const Quaternion* rotation);
};

// The usual entry points.
GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& tmpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
