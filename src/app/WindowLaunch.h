#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/bridge/DesktopBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "view/GraphicsQuality.h"
#include "view/WindowSizeFile.h"

namespace mf {

// What the command line asks of a launch in the desktop window.
struct WindowLaunch {
    std::filesystem::path contentDir;
    std::optional<WindowSize> window;  // --window; otherwise the last size, else 1280x720
    bool fullscreen = false;           // for this run
    LogLevel logLevel = LogLevel::Warn;
    std::filesystem::path settingsFile;              // the player's settings
    std::filesystem::path oldWindowSizeFile;         // where earlier versions kept the window's size
    std::vector<std::filesystem::path> padMappings;  // SDL controller databases, where they exist
    std::filesystem::path picturesDir;               // where F12 saves
    std::vector<std::pair<double, std::filesystem::path>> screenshots;  // --screenshot T PATH, each
    double maxSeconds = 0.0;                                            // 0: until the player quits
    bool stats = false;
    std::optional<GraphicsQuality> quality;            // --quality; nothing: chosen from the first frames
    std::optional<std::filesystem::path> benchmark;    // --benchmark PATH.csv
    std::function<void(Engine&)> boot;                 // opens the first scene
    std::function<void(Engine&, double)> beforeFrame;  // the frame's input: script lines, autoplay
};

// Where a shared text goes while the window is open: its share dialog.
using ShareDialog = std::function<void(const SharedText& text)>;

// Opens the window and runs the game in it until it ends; `dialog` is set while the window
// is open. Returns the process exit code: 2, with one line, when there is no display. Kept
// apart so that a headless main needs no window code.
int launchWindow(EngineOptions options, std::function<void(ComponentRegistry&)> registerGame,
                 const WindowLaunch& launch, ShareDialog& dialog);

}  // namespace mf
