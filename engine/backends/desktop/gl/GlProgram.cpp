/*
 * Turns a vertex and a fragment shader source into one linked GL program. Build compiles both
 * through Compile, links them and stores the program only if every step worked; otherwise the
 * driver's log goes into the caller's error string. Use and Location work on the stored program,
 * so a successful Build must come first.
 */
#include "engine/backends/desktop/gl/GlProgram.h"

#include "engine/backends/desktop/gl/GlApi.h"

#include <vector>

namespace engine {
namespace {

// Returns 0 on failure, which is never a valid shader name, and leaves no shader behind.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program_);
    // Back to 0, so that id() tells callers there is no program and the destructor has nothing to
    // delete.
    program_ = 0;
    return false;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Location(const char* uniform) const {
    return glGetUniformLocation(program_, uniform);
}

}  // namespace engine
