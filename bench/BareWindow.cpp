// The floor the game's window stands on: an SDL2 window with an OpenGL 3.3 core context that
// only clears and swaps. `mirefang_bare_window FRAMES [--vsync]` prints its frame times and
// peak memory in the --stats line's form.
#include <SDL.h>
#include <sys/resource.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "view/FrameStats.h"

namespace {

double percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    std::sort(sorted.begin(), sorted.end());
    auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    bool vsync = argc > 2 && std::string(argv[2]) == "--vsync";
    if (frames <= 0) {
        std::fprintf(stderr, "usage: mirefang_bare_window FRAMES [--vsync]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          720, SDL_WINDOW_OPENGL);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        std::fprintf(stderr, "no OpenGL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const double firstFrame = mf::FrameStats::processSeconds();
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool quit = false;
    for (long i = 0; i < frames && !quit; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;  // closed, or SIGTERM
        glClearColor(0.09f, 0.14f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        Clock::time_point now = Clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "stats frames=%zu wall_seconds=%.3f frame_ms_p50=%.3f frame_ms_p95=%.3f frame_ms_p99=%.3f "
        "frame_ms_max=%.3f peak_rss_mb=%.1f first_frame_seconds=%.3f\n",
        ms.size(), std::chrono::duration<double>(last - start).count(), percentile(ms, 50),
        percentile(ms, 95), percentile(ms, 99), percentile(ms, 100),
        static_cast<double>(usage.ru_maxrss) / 1024.0, firstFrame);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
