// The floor the game's window stands on: an SDL2 window with an OpenGL 3.3 core context that
// only clears and swaps. `mirefang_bare_window FRAMES [--vsync] [--shaded]` prints its frame
// times and peak memory in the --stats line's form. With --shaded it also builds one small lit
// program and covers the window with it once a frame: what shading every pixel once costs, and
// what the driver holds for a single program, on this machine.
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

GLuint compiled(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

// One triangle that covers the window; each pixel gets a normal, a sun term and fog, about
// what the game's plainest lit surface asks of a pixel.
GLuint fullWindowProgram() {
    const char* vertex = R"(#version 330 core
out vec2 place;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    place = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";
    const char* fragment = R"(#version 330 core
in vec2 place;
out vec4 colour;
void main() {
    vec3 normal = normalize(vec3(place - 0.5, 1.0));
    float sun = max(dot(normal, normalize(vec3(0.3, 0.8, 0.5))), 0.0);
    vec3 lit = vec3(0.35, 0.55, 0.3) * (0.35 + 0.65 * sun);
    float fog = clamp(place.y * place.y, 0.0, 1.0);
    colour = vec4(mix(lit, vec3(0.7, 0.8, 0.9), fog), 1.0);
})";
    GLuint vs = compiled(GL_VERTEX_SHADER, vertex);
    GLuint fs = compiled(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok ? program : 0;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    bool vsync = false;
    bool shaded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--vsync") {
            vsync = true;
        } else if (option == "--shaded") {
            shaded = true;
        } else {
            frames = 0;
        }
    }
    if (frames <= 0) {
        std::fprintf(stderr, "usage: mirefang_bare_window FRAMES [--vsync] [--shaded]\n");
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
    GLuint program = 0;
    GLuint vertexArray = 0;
    if (shaded) {
        program = fullWindowProgram();
        if (!program) {
            std::fprintf(stderr, "the driver would not build the shading program\n");
            return 1;
        }
        glGenVertexArrays(1, &vertexArray);  // a core context draws nothing without one bound
        glBindVertexArray(vertexArray);
        glUseProgram(program);
    }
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
        if (shaded) glDrawArrays(GL_TRIANGLES, 0, 3);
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
    if (shaded) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
