/*
 * Wires one windowed launch together: the shell prepares the options, the engine is built from
 * them, and the runner then takes its input from the shell and presents through it. The closing
 * figures are printed once the run has ended.
 */
#include "shell/window/WindowedRun.h"

#include <cstdio>

#include "shell/window/Platform.h"

namespace mf {

int runWindowed(EngineOptions options, std::function<void(ComponentRegistry&)> registerGame,
                const WindowedRun& run) {
    // Declared before the engine so that it is destroyed after it.
    DesktopShell shell(run.shell);
    shell.prepare(options);
    if (run.opened) run.opened(shell);
    // The options are moved away here, so every change to them must come before.
    Engine engine(std::move(options), std::move(registerGame));
    if (run.boot) run.boot(engine);
    shell.begin(engine);
    FrameRunner runner(engine, shell);
    if (run.beforeFrame) runner.addInput([&](double appSeconds) { run.beforeFrame(engine, appSeconds); });
    runner.addInput([&](double appSeconds) { shell.applyHeld(engine, appSeconds); });
    runner.setPresenter(&shell);
    // The callback holds these locals by reference, so they must still exist when the run ends.
    runFrames(runner, [&] {
        // A benchmark's summary takes the place of the stats line.
        if (const BenchmarkLog* benchmark = shell.benchmark()) {
            std::fprintf(
                stderr, "%s\n",
                benchmark->summary(shell.appSeconds(), shell.wallSeconds(), shell.firstPaintSeconds())
                    .c_str());
        } else if (run.stats) {
            std::fprintf(
                stderr, "%s\n",
                shell.stats().line(shell.appSeconds(), shell.wallSeconds(), FrameStats::peakRssMb()).c_str());
        }
    });
    return 0;
}

}  // namespace mf
