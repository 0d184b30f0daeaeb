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
    // A uniform's location and the value last sent to it: a value that is already there is not
    // sent again (a program keeps its uniforms' values while other programs are in use).
    struct Uniform {
        int location = -1;
        bool known = false;
        float value[16] = {};
    };
    Uniform& Find(const char* name);
    int Location(const char* name) { return Find(name).location; }
    // True when `bytes` of `data` differ from what `u` holds, which then holds them.
    bool Changed(Uniform& u, const void* data, size_t bytes);
    unsigned program = 0;
    static inline unsigned inUse = 0;  // the program Use() last made current
    // Looked up by the name as given, without building a string for each lookup.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, Uniform, NameHash, std::equal_to<>> uniforms;
};

}  // namespace engine::render
