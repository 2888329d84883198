#include <SDL.h>

#include "shell/render/GlDialect.h"

namespace mf::gl_dialect {

// WebGL 2 speaks GLSL ES 3.00, which has no default float precision in fragment shaders.
const char* const kShaderPrefix =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n";
const char* const kImGuiGlsl = "#version 300 es";
const bool kTextureSwizzle = false;

void requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // WebGL blits a multisampled picture only onto a canvas of the same format (RGBA8).
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace mf::gl_dialect
