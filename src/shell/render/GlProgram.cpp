/*
 * Builds a shader program and records where its uniforms live. The constructor compiles both
 * stages, links them, then lists the active uniforms, so that location answers from that list
 * without asking GL. Failure at either stage deletes the failed object and throws with the
 * driver's log, so a finished object holds a linked program.
 */
#include "shell/render/GlProgram.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/render/GlDialect.h"

namespace mf {

namespace {

// The driver's log of a shader or program that failed, through the matching pair of queries.
template <class GetValue, class GetLog>
std::string infoLog(GLuint object, GetValue getValue, GetLog getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated, even when the driver reports a length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    // GL joins the parts in order, which puts the version line first, where GLSL requires it.
    const char* parts[] = {gl_dialect::kShaderPrefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name +
                                 (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = infoLog(program_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
    }
    GLint count = 0, longest = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // One buffer, sized for the longest name, serves every uniform, as each name is copied out
    // before the next overwrites it.
    std::vector<char> text(static_cast<size_t>(longest) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), longest, nullptr, &size, &type, text.data());
        uniforms_.emplace_back(text.data(), glGetUniformLocation(program_, text.data()));
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

GLint GlProgram::location(const std::string& uniform) const {
    for (const auto& [name, location] : uniforms_) {
        if (name == uniform) return location;
    }
    return -1;
}

}  // namespace mf
