#include "engine/render/Shader.h"

#include "engine/render/Gl.h"
#include <glm/gtc/type_ptr.hpp>

namespace engine::render {

namespace {
bool CompileStage(GLenum type, const char* body, GLuint& out, std::string& error) {
    out = glCreateShader(type);
    const char* parts[2] = {Shader::Prelude(), body};
    glShaderSource(out, 2, parts, nullptr);
    glCompileShader(out);
    GLint ok = 0;
    glGetShaderiv(out, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetShaderInfoLog(out, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    return false;
}
}  // namespace

const char* Shader::Prelude() {
#ifdef __EMSCRIPTEN__
    // GLSL ES 3.00 (WebGL 2): the bodies are written to it; it wants default precisions.
    return "#version 300 es\n"
           "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
#else
    // Core 3.3 accepts everything the bodies use; they avoid what GLSL ES 3.00 lacks.
    return "#version 330 core\n"
           "#define lowp\n#define mediump\n#define highp\n";
#endif
}

Shader::~Shader() { Release(); }

void Shader::Release() {
    if (program) glDeleteProgram(program);
    program = 0;
    locations.clear();
}

bool Shader::Build(const std::string& name, const char* vertexBody, const char* fragmentBody, std::string& error) {
    GLuint vs = 0, fs = 0;
    bool ok = CompileStage(GL_VERTEX_SHADER, vertexBody, vs, error) &&
              CompileStage(GL_FRAGMENT_SHADER, fragmentBody, fs, error);
    if (ok) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            error = std::string("link: ") + log;
            glDeleteProgram(program);
            program = 0;
            ok = false;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!ok) error = name + " shader: " + error;
    return ok;
}

void Shader::Use() const { glUseProgram(program); }

int Shader::Location(const char* name) {
    auto it = locations.find(std::string_view(name));
    if (it != locations.end()) return it->second;
    int loc = glGetUniformLocation(program, name);
    locations.emplace(name, loc);
    return loc;
}

void Shader::Set(const char* n, int v) { glUniform1i(Location(n), v); }
void Shader::Set(const char* n, float v) { glUniform1f(Location(n), v); }
void Shader::Set(const char* n, const Vector2& v) { glUniform2f(Location(n), v.x, v.y); }
void Shader::Set(const char* n, const Vector3& v) { glUniform3f(Location(n), v.x, v.y, v.z); }
void Shader::Set(const char* n, const Vector4& v) { glUniform4f(Location(n), v.x, v.y, v.z, v.w); }
void Shader::Set(const char* n, const Color& c) { glUniform4f(Location(n), c.r, c.g, c.b, c.a); }
void Shader::Set(const char* n, const glm::mat3& m) { glUniformMatrix3fv(Location(n), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::Set(const char* n, const glm::mat4& m) { glUniformMatrix4fv(Location(n), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::SetArray(const char* n, const glm::mat4* m, int count) {
    glUniformMatrix4fv(Location(n), count, GL_FALSE, glm::value_ptr(m[0]));
}
void Shader::SetArray(const char* n, const glm::mat3* m, int count) {
    glUniformMatrix3fv(Location(n), count, GL_FALSE, glm::value_ptr(m[0]));
}
void Shader::SetArray(const char* n, const Vector4* v, int count) {
    glUniform4fv(Location(n), count, glm::value_ptr(v[0]));
}

}  // namespace engine::render
