#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/render/Gl.h"
#include "view/Mat4.h"

namespace mf {

// A linked vertex + fragment shader pair. A shader that does not compile or link throws
// std::runtime_error with the driver's log. Its uniforms' locations are read once after
// linking; callers keep the ones they set.
class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }
    // -1 (which GL ignores on a set) for a uniform the program does not use.
    GLint location(const std::string& uniform) const;

    static void set(GLint location, const Mat4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, value.m); }
    static void set(GLint location, Vec3 value) { glUniform3f(location, value.x, value.y, value.z); }
    static void set(GLint location, float value) { glUniform1f(location, value); }
    static void set(GLint location, float x, float y, float z, float w) { glUniform4f(location, x, y, z, w); }
    static void set(GLint location, const float* vec4s, int count) { glUniform4fv(location, count, vec4s); }
    static void setInt(GLint location, int value) { glUniform1i(location, value); }  // counts, texture units
    static void setInt(GLint location, int x, int y) { glUniform2i(location, x, y); }

private:
    GLuint program_ = 0;
    std::vector<std::pair<std::string, GLint>> uniforms_;
};

}  // namespace mf
