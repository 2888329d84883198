#pragma once

#include <SDL.h>

#include "shell/render/GlDialect.h"

namespace mf::testing {

// A hidden window with the game's GL context, opened once for a suite (which the test list
// runs under Xvfb): each SDL start-up probes the video drivers again.
struct HiddenGlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;

    void open(const char* title) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");  // the suite's Xvfb, and no other driver tried
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        gl_dialect::requestContext();
        window = SDL_CreateWindow(title, 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) gl = SDL_GL_CreateContext(window);
    }
    void close() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        gl = nullptr;
        window = nullptr;
        SDL_Quit();
    }
};

}  // namespace mf::testing
