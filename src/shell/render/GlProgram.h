#pragma once

#include <string>

#include "shell/render/Gl.h"
#include "view/Mat4.h"

namespace mf {

// A linked vertex + fragment shader pair. A shader that does not compile or link throws
// std::runtime_error with the driver's log.
class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }
    void set(const char* uniform, const Mat4& value) const;
    void set(const char* uniform, Vec3 value) const;
    void set(const char* uniform, float value) const;
    void set(const char* uniform, float x, float y, float z, float w) const;

private:
    GLint location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }
    GLuint program_ = 0;
};

}  // namespace mf
