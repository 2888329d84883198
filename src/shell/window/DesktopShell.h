#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Log.h"
#include "shell/audio/MixerAudio.h"
#include "shell/input/ShellInput.h"
#include "shell/ui/ShareChooser.h"
#include "shell/ui/UiFonts.h"
#include "shell/window/BenchmarkLog.h"
#include "view/DrawFrame.h"
#include "view/FrameExtractor.h"
#include "view/FrameStats.h"
#include "view/GraphicsQuality.h"
#include "view/PlayerSettingsFile.h"
#include "view/WindowSizeFile.h"

namespace mf {

class MultisampleTarget;

class Engine;
struct EngineOptions;
class SceneRenderer;

// No display to open a window on; the message is the one line the game says.
class NoDisplayError : public std::runtime_error {
public:
    NoDisplayError() : std::runtime_error("no display (set DISPLAY or run with --headless)") {}
};

struct ShellOptions {
    std::filesystem::path contentDir;
    std::optional<WindowSize> window;  // --window; otherwise the last size, else 1280x720
    bool fullscreen = false;           // --fullscreen, for this run; otherwise the player's choice
    std::filesystem::path settingsFile;
    std::vector<std::filesystem::path> padMappings;  // SDL controller databases, where they exist
    std::filesystem::path oldWindowSizeFile;         // where earlier versions kept the size
    std::filesystem::path picturesDir;               // where F12 saves
    std::vector<std::pair<double, std::filesystem::path>> screenshots;  // --screenshot T PATH
    double maxSeconds = 0.0;                                            // 0: until the player quits
    std::optional<float> uiScale;  // for this run; otherwise the player's setting
    LogLevel logLevel = LogLevel::Warn;
    std::optional<GraphicsQuality> quality;  // --quality; nothing: chosen from the first frames' times
    bool frameTimes = false;                 // --stats: every frame's time kept for the summary at exit
    // --benchmark: frames as fast as they go (no vsync), each timed into this CSV file.
    std::optional<std::filesystem::path> benchmark;
};

// The desktop front end: one SDL2 window with an OpenGL 3.3 context, the 3D view, the
// panels drawn with Dear ImGui, sound through SDL2_mixer, and the player's devices. It owns
// no loop: a FrameRunner takes its frames' times from it (reading the window's events into
// the engine's queue first), its held controls as input, and hands it each frame to show.
class DesktopShell final : public FrameClock, public FramePresenter {
public:
    // Opens the window; throws NoDisplayError without a display, std::runtime_error when no
    // window or GL 3.3 context can be made.
    explicit DesktopShell(ShellOptions options);
    ~DesktopShell() override;
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // The shell's sound output and web-link opener for the engine it will run.
    void prepare(EngineOptions& options);

    // Draws a first frame nobody sees, so that the first counted one is as quick as the
    // rest, and starts the clock. Frames follow the wall clock from here on.
    void begin(Engine& engine);
    // The app time of the next frame; none once --max-seconds have passed.
    std::optional<double> next() override;
    // The controls held down (keys, pad, touch) and the camera's turns, as the frame's input.
    void applyHeld(Engine& engine, double appSeconds);
    void present(Engine& engine, double appSeconds) override;

    // The share dialog for a share request.
    void showShare(const SharedText& text) { share_.offer(text); }

    const FrameStats& stats() const { return stats_; }
    const BenchmarkLog* benchmark() const { return benchmark_.get(); }
    // Seconds from the process's start to the window's first painted frame.
    double firstPaintSeconds() const { return firstPaintSeconds_; }
    double appSeconds() const { return lastAppSeconds_; }
    double wallSeconds() const;

private:
    using Clock = std::chrono::steady_clock;

    void handle(const SDL_Event& event);
    void renderFrame(Engine& engine, double appSeconds);
    // The window cleared to `clear`, the 3D view (when filmed) and, unless a panel covers the
    // window, the minimap.
    void drawWorld(Color clear, bool covered, int pixelW, int pixelH, float fbScale);
    void takeScreenshot(const std::filesystem::path& path);
    void takeDueScreenshots(double appSeconds);
    void toggleFullscreen();
    // Puts the Controls page's volume to use at once and saves both choices once settled.
    void applyChoices(bool settled);
    void setLooks(const LookSettings& looks);

    ShellOptions options_;
    Log log_;
    LogStream warnings_;
    PlayerSettingsFile settings_;
    // What the Controls page's sliders show and the game uses.
    int volume_ = 100;
    int uiScalePercent_ = 100;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<ShellInput> input_;
    UiFonts fonts_{log_};
    FrameExtractor extractor_;
    DrawFrame frame_;           // the last frame shown: what the pointer hits
    Engine* engine_ = nullptr;  // the engine begin() was given
    FrameStats stats_;
    Clock::time_point start_;
    Clock::time_point frameStart_;
    std::optional<AutoQuality> autoQuality_;
    LookSettings looks_ = looksFor(GraphicsQuality::High);
    std::unique_ptr<MultisampleTarget> multisample_;
    Clock::time_point inputStart_;  // the events are read; the engine's part of the frame begins
    Clock::time_point lastShown_;
    std::unique_ptr<BenchmarkLog> benchmark_;
    double firstPaintSeconds_ = 0.0;
    double lastAppSeconds_ = 0.0;
    std::vector<std::pair<double, std::filesystem::path>> shots_;  // still to take
    bool screenSaverOff_ = false;
    bool focused_ = true;
    std::optional<std::filesystem::path> pendingShot_;
    ShareChooser share_;
};

}  // namespace mf
