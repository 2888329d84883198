/*
 * Gives the shell its desktop OpenGL settings: a 3.3 core context, the matching GLSL version
 * lines, and texture swizzling switched on.
 */
#include <SDL.h>

#include "shell/render/GlDialect.h"

namespace mf::gl_dialect {

const char* const kShaderPrefix = "#version 330 core\n";
const char* const kImGuiGlsl = "#version 330 core";
const bool kTextureSwizzle = true;

void requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}

}  // namespace mf::gl_dialect
