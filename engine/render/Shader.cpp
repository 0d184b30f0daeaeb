/*
 * Compiles and links a GL program from two shader bodies, then sends uniform values to it while
 * skipping those it already holds. Build comes first, then Use, then the Set calls, because
 * glUniform writes to whichever program is current. A Set looks its uniform up through Find and
 * asks Changed whether GL needs the call. The shared inUse records what Use last bound, so a
 * direct glUseProgram elsewhere goes unnoticed by the cache.
 */
#include "engine/render/Shader.h"

#include "engine/render/Gl.h"
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render {

namespace {
// The new shader's id goes to `out` even on failure, so Build can delete it. The prelude is passed
// as the first string because #version must precede other code; null lengths mean both strings end
// at their terminator.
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
    // GL may hand the same id to a later program; a leftover inUse would make that one look
    // current before its Use.
    if (inUse == program) inUse = 0;
    program = 0;
    uniforms.clear();
}

bool Shader::Build(const std::string& name, const char* vertexBody, const char* fragmentBody, std::string& error) {
    GLuint vs = 0, fs = 0;
    // A failed vertex stage skips the fragment one, which leaves fs at 0, so its deletion below is
    // passed over.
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
    // Shaders still attached to a linked program are only marked here and go when the program
    // does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!ok) error = name + " shader: " + error;
    return ok;
}

void Shader::Use() const {
    glUseProgram(program);
    inUse = program;
}

Shader::Uniform& Shader::Find(const char* name) {
    auto it = uniforms.find(std::string_view(name));
    if (it != uniforms.end()) return it->second;
    // A name the program lacks, or the linker dropped, is stored with location -1, so GL is asked
    // once per name. The returned reference stays valid as the map grows.
    Uniform u;
    u.location = glGetUniformLocation(program, name);
    return uniforms.emplace(name, u).first->second;
}

bool Shader::Changed(Uniform& u, const void* data, size_t bytes) {
    if (u.location < 0) return false;
    // Sent while another program is current, the value lands there: then nothing is known here.
    if (inUse != program) {
        u.known = false;
        return true;
    }
    // The bytes are compared, not the numbers: 0.0 and -0.0 differ and are sent. A mat4's 64 bytes
    // fill value exactly, so nothing larger may come through here.
    if (u.known && std::memcmp(u.value, data, bytes) == 0) return false;
    std::memcpy(u.value, data, bytes);
    u.known = true;
    return true;
}

void Shader::Set(const char* n, int v) {
    Uniform& u = Find(n);
    if (Changed(u, &v, sizeof v)) glUniform1i(u.location, v);
}
void Shader::Set(const char* n, float v) {
    Uniform& u = Find(n);
    if (Changed(u, &v, sizeof v)) glUniform1f(u.location, v);
}
void Shader::Set(const char* n, const Vector2& v) {
    Uniform& u = Find(n);
    if (Changed(u, &v, sizeof v)) glUniform2f(u.location, v.x, v.y);
}
void Shader::Set(const char* n, const Vector3& v) {
    Uniform& u = Find(n);
    if (Changed(u, &v, sizeof v)) glUniform3f(u.location, v.x, v.y, v.z);
}
void Shader::Set(const char* n, const Vector4& v) {
    Uniform& u = Find(n);
    if (Changed(u, &v, sizeof v)) glUniform4f(u.location, v.x, v.y, v.z, v.w);
}
void Shader::Set(const char* n, const Color& c) { Set(n, Vector4(c.r, c.g, c.b, c.a)); }
void Shader::Set(const char* n, const glm::mat3& m) {
    Uniform& u = Find(n);
    if (Changed(u, glm::value_ptr(m), sizeof(float) * 9)) glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
}
void Shader::Set(const char* n, const glm::mat4& m) {
    Uniform& u = Find(n);
    if (Changed(u, glm::value_ptr(m), sizeof(float) * 16)) glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
}
// Arrays change from call to call (one batch's models, another's): always sent, and what
// they leave in the first element is not known.
void Shader::SetArray(const char* n, const glm::mat4* m, int count) {
    Uniform& u = Find(n);
    // A later Set of the same name must reach GL even when its value equals the one cached before
    // this call.
    u.known = false;
    glUniformMatrix4fv(u.location, count, GL_FALSE, glm::value_ptr(m[0]));
}
void Shader::SetArray(const char* n, const glm::mat3* m, int count) {
    Uniform& u = Find(n);
    u.known = false;
    glUniformMatrix3fv(u.location, count, GL_FALSE, glm::value_ptr(m[0]));
}
void Shader::SetArray(const char* n, const Vector4* v, int count) {
    Uniform& u = Find(n);
    u.known = false;
    glUniform4fv(u.location, count, glm::value_ptr(v[0]));
}

}  // namespace engine::render
