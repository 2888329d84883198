/*
 * Builds an OpenGL program from vertex and fragment source and sets its uniforms. The constructor
 * compiles both stages, links them and throws with the driver's log if a step fails, so a
 * constructed object holds a linked program. Building, setting and destroying all need a current
 * GL context.
 */
#include "shell/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace mf {

namespace {

GLuint compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zero byte keeps the text terminated even when the driver reports a log length
        // of 0.
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        // The log has to be read before this, as it goes away with the shader.
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name +
                                 (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log.data());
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
    // The program still has both shaders attached, so GL only marks them here and frees them
    // together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        // A constructor that throws gets no destructor call, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader ") + name + " does not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

// glUniform calls write to the program in use, so this one must be made current before any set().
// GL_FALSE hands the matrix over untransposed, read column by column.
void GlProgram::set(const char* uniform, const Mat4& value) const {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, value.m);
}
void GlProgram::set(const char* uniform, Vec3 value) const {
    glUniform3f(location(uniform), value.x, value.y, value.z);
}
void GlProgram::set(const char* uniform, float value) const {
    glUniform1f(location(uniform), value);
}
void GlProgram::set(const char* uniform, float x, float y, float z, float w) const {
    glUniform4f(location(uniform), x, y, z, w);
}

}  // namespace mf
