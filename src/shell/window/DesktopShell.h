#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/audio/MixerAudio.h"
#include "shell/input/ShellInput.h"
#include "shell/ui/PanelPainter.h"
#include "shell/ui/UiFonts.h"
#include "view/FrameStats.h"
#include "view/WindowSizeFile.h"

namespace mf {

class Engine;
struct EngineOptions;
class SceneRenderer;

struct ShellOptions {
    std::filesystem::path contentDir;
    std::optional<WindowSize> window;  // --window; otherwise the last size, else 1280x720
    bool fullscreen = false;
    std::filesystem::path windowSizeFile;                               // beside the prefs
    std::vector<std::pair<double, std::filesystem::path>> screenshots;  // --screenshot T PATH
    double maxSeconds = 0.0;                                            // 0: until the player quits
    float uiScale = 1.0f;
};

// The desktop front end: one SDL2 window with an OpenGL 3.3 context, the 3D view, the
// panels drawn with Dear ImGui, sound through SDL2_mixer, and the player's devices.
class DesktopShell {
public:
    // Opens the window; throws std::runtime_error when no window or GL 3.3 context can be made.
    explicit DesktopShell(ShellOptions options);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // The shell's sound output and web-link opener for the engine it will run.
    void prepare(EngineOptions& options);

    // Runs frames until the player or the game quits, or --max-seconds pass. `beforeFrame`
    // runs with the app time of each frame before the engine does (script lines).
    void run(Engine& engine, const std::function<void(double appSeconds)>& beforeFrame);

    // The share dialog: the text and a button that copies it.
    void showShare(std::string subject, std::string body);

    const FrameStats& stats() const { return stats_; }
    double appSeconds() const { return lastAppSeconds_; }
    double wallSeconds() const { return wallSeconds_; }

private:
    void renderFrame(Engine& engine, double appSeconds);
    void takeScreenshot(const std::filesystem::path& path);
    void toggleFullscreen();
    void drawShareDialog();

    ShellOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<ShellInput> input_;
    UiFonts fonts_;
    PanelPainter painter_;
    PanelFrame panels_;
    FrameStats stats_;
    double lastAppSeconds_ = 0.0;
    double wallSeconds_ = 0.0;
    bool screenSaverOff_ = false;
    std::optional<std::filesystem::path> pendingShot_;
    struct Share {
        std::string subject;
        std::string body;
    };
    std::optional<Share> share_;
};

}  // namespace mf
