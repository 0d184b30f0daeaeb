#pragma once
// A linked GL program built from vertex and fragment bodies. The version
// line is added here so the same bodies serve desktop GL 3.3 and GLES 3.0.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/MathTypes.h"

namespace engine::render {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // False with the compiler's message in `error` when either stage fails.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody, std::string& error);
    void Use() const;
    void Release();  // while the context is still current
    unsigned Id() const { return program; }

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const Vector2& v);
    void Set(const char* name, const Vector3& v);
    void Set(const char* name, const Vector4& v);
    void Set(const char* name, const Color& c);
    void Set(const char* name, const glm::mat3& m);
    void Set(const char* name, const glm::mat4& m);
    // Fills the first count elements of a uniform array of matrices.
    void SetArray(const char* name, const glm::mat4* m, int count);
    void SetArray(const char* name, const glm::mat3* m, int count);
    void SetArray(const char* name, const Vector4* v, int count);

    // Prepended to every body: the version line and default precisions.
    static const char* Prelude();

private:
    int Location(const char* name);
    unsigned program = 0;
    // Looked up by the name as given, without building a string for each lookup.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations;
};

}  // namespace engine::render
