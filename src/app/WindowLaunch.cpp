/*
 * Copies the launch settings into the window runner, runs the game there and returns its exit
 * code. While the window is open, the caller's share dialog forwards texts to the shell; it is
 * emptied again when the run returns or throws.
 */
#include "WindowLaunch.h"

#include <iostream>

#include "shell/window/WindowedRun.h"

namespace mf {

int launchWindow(EngineOptions options, std::function<void(ComponentRegistry&)> registerGame,
                 const WindowLaunch& launch, ShareDialog& dialog) {
    WindowedRun windowed;
    windowed.shell.contentDir = launch.contentDir;
    windowed.shell.window = launch.window;
    windowed.shell.fullscreen = launch.fullscreen;
    windowed.shell.logLevel = launch.logLevel;
    windowed.shell.settingsFile = launch.settingsFile;
    windowed.shell.oldWindowSizeFile = launch.oldWindowSizeFile;
    windowed.shell.padMappings = launch.padMappings;
    windowed.shell.picturesDir = launch.picturesDir;
    windowed.shell.screenshots.insert(windowed.shell.screenshots.end(), launch.screenshots.begin(),
                                      launch.screenshots.end());
    windowed.shell.maxSeconds = launch.maxSeconds;
    windowed.shell.quality = launch.quality;
    windowed.stats = launch.stats;
    windowed.shell.frameTimes = launch.stats;
    windowed.shell.benchmark = launch.benchmark;
    windowed.opened = [&dialog](DesktopShell& shell) {
        dialog = [&shell](const SharedText& text) { shell.showShare(text); };
    };
    windowed.boot = launch.boot;
    windowed.beforeFrame = launch.beforeFrame;
    // The dialog holds a reference to the shell, so it must not outlive the run. A destructor
    // clears it on a normal return and when an exception unwinds through here alike.
    struct Closed {
        ShareDialog& dialog;
        ~Closed() { dialog = nullptr; }
    } closed{dialog};
    try {
        return runWindowed(std::move(options), std::move(registerGame), windowed);
    } catch (const NoDisplayError& error) {
        // Only a missing display is turned into an exit code; other exceptions go on to the
        // caller.
        std::cerr << "mirefang: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace mf
