#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "shell/window/DesktopShell.h"

namespace mf {

// What the command line asks of a windowed launch.
struct WindowedRun {
    ShellOptions shell;
    bool stats = false;                         // --stats line on stderr at exit (and with --benchmark)
    std::function<void(DesktopShell&)> opened;  // the window is up, before the engine
    std::function<void(Engine&)> boot;          // opens the first scene
    std::function<void(Engine&, double)> beforeFrame;  // the frame's input: script lines, autoplay
};

// Opens the window, builds the engine on the shell's sound and link opener, and runs frames
// until the game ends: the window gives their times and shows them. Returns the exit code.
int runWindowed(EngineOptions options, std::function<void(ComponentRegistry&)> registerGame,
                const WindowedRun& run);

}  // namespace mf
