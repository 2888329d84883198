#include "shell/window/DesktopShell.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/InputQueue.h"
#include "engine/core/Scene.h"
#include "shell/render/FontTexture.h"
#include "shell/render/Gl.h"
#include "shell/render/GlDialect.h"
#include "shell/render/GpuMesh.h"
#include "shell/render/RenderTargets.h"
#include "shell/render/SceneRenderer.h"
#include "shell/ui/ButtonHint.h"
#include "shell/ui/ControlsPage.h"
#include "shell/ui/PanelPainter.h"
#include "shell/ui/PreyMarker.h"
#include "shell/window/Platform.h"
#include "view/Screenshot.h"

namespace mf {

namespace {

double milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The window's own colour, under whatever is drawn.
constexpr Color kWindowColor{23, 36, 28, 255};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string timestampName() {
    std::time_t now = std::time(nullptr);
    char text[64];
    std::strftime(text, sizeof text, "mirefang-%Y%m%d-%H%M%S.png", std::localtime(&now));
    return text;
}

}  // namespace

DesktopShell::DesktopShell(ShellOptions options)
    : options_(std::move(options)),
      log_(options_.logLevel, std::cerr),
      warnings_(log_, LogLevel::Warn),
      settings_(options_.settingsFile, warnings_, options_.oldWindowSizeFile),
      extractor_(options_.contentDir / "models") {
    // Without a display SDL would probe every driver and fall back to one whose window nobody
    // sees; such a driver counts only when SDL_VIDEODRIVER asks for it by name.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!displayNamed()) throw NoDisplayError();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && std::string(asked).find(driver) != std::string::npos)) {
        SDL_Quit();
        throw NoDisplayError();
    }
    gl_dialect::requestContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    WindowSize size = options_.window.value_or(settings_.settings().window.value_or(WindowSize{}));
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen || settings_.settings().fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Mirefang", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) throw std::runtime_error(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_GL_SetSwapInterval(options_.benchmark ? 0 : 1);
    if (options_.benchmark) benchmark_ = std::make_unique<BenchmarkLog>(*options_.benchmark);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the player's folders
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    startImGuiRenderer(gl_dialect::kImGuiGlsl);

    // The window shows at once, before any content is read.
    glClearColor(static_cast<float>(kWindowColor.r) / 255.0f, static_cast<float>(kWindowColor.g) / 255.0f,
                 static_cast<float>(kWindowColor.b) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
    firstPaintSeconds_ = FrameStats::processSeconds();

    if (!options_.quality) autoQuality_.emplace();
    looks_ = options_.quality ? looksFor(*options_.quality) : autoQuality_->looks();
    renderer_ = std::make_unique<SceneRenderer>(looks_);
    input_ = std::make_unique<ShellInput>(options_.padMappings, log_);
    audio_ = std::make_unique<MixerAudio>(log_);
    volume_ = settings_.settings().volume;
    uiScalePercent_ =
        static_cast<int>(std::lround(options_.uiScale.value_or(settings_.settings().uiScale) * 100.0f));
    audio_->setPlayerVolume(volume_);
}

void DesktopShell::applyChoices(bool settled) {
    audio_->setPlayerVolume(volume_);
    if (!settled) return;
    PlayerSettings kept = settings_.settings();
    kept.volume = volume_;
    kept.uiScale = static_cast<float>(uiScalePercent_) / 100.0f;
    settings_.save(std::move(kept));
}

DesktopShell::~DesktopShell() {
    if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (auto size = parseWindowSize(std::to_string(w) + "x" + std::to_string(h))) {
            PlayerSettings kept = settings_.settings();
            kept.window = size;
            settings_.save(std::move(kept));
        }
    }
    input_.reset();
    renderer_.reset();
    fonts_.dropTexture();
    audio_.reset();
    if (ImGui::GetCurrentContext()) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void DesktopShell::prepare(EngineOptions& options) {
    options.audio = audio_.get();
    options.openUrl = [this](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) != 0) log_.warn("cannot open " + address + ": " + SDL_GetError());
    };
    options.loading = kWindowLoading;  // scenes load in the background while frames go on
}

void DesktopShell::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    PlayerSettings kept = settings_.settings();
    kept.fullscreen = !full;
    settings_.save(std::move(kept));
}

void DesktopShell::begin(Engine& engine) {
    engine_ = &engine;
    // In a window the player holds the camera: mouse, keys and pad turn it.
    engine.input().driveCamera();
    // The font atlas, ImGui's GL objects and the first scene's meshes are built here.
    renderFrame(engine, 0.0);
    glFinish();
    shots_ = options_.screenshots;
    start_ = Clock::now();
    lastShown_ = start_;
}

std::optional<double> DesktopShell::next() {
    if (!engine_) throw std::logic_error("the window's frames start with begin()");
    frameStart_ = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    inputStart_ = Clock::now();
    // Whole microseconds, as the engine counts them, so that a recording's times are exact.
    double appSeconds = std::round(secondsSince(start_) * 1e6) / 1e6;
    if (appSeconds <= lastAppSeconds_) appSeconds = std::round(lastAppSeconds_ * 1e6 + 1.0) / 1e6;
    if (options_.maxSeconds > 0.0 && appSeconds >= options_.maxSeconds) return std::nullopt;
    return appSeconds;
}

void DesktopShell::handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    InputQueue& queue = engine_->queue();
    if (event.type == SDL_QUIT) queue.quit();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        queue.focus(true);
        focused_ = true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        queue.focus(false);
        focused_ = false;
        input_->setMouseLook(false);  // a window in the background never holds the mouse
    }
    // The window's own keys: fullscreen and a screenshot, nothing of the game's.
    if (ShellInput::isKey(event, "fullscreen")) {
        toggleFullscreen();
        return;
    }
    if (ShellInput::isKey(event, "screenshot")) {
        pendingShot_ = options_.picturesDir / timestampName();
        return;
    }
    if (share_.takes(event)) return;
    // The share dialog, the Controls page and its corner button are ImGui's own windows. The
    // dialog and the page are modal: a press anywhere while one is open is its own, even before
    // ImGui has seen the pointer arrive over it, so the click that closes it presses nothing
    // under it.
    bool press = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    bool uiCaptured =
        ImGui::GetIO().WantCaptureMouse || (press && (share_.shown() || input_->controlsPageOpen()));
    input_->handle(event, frame_.panels, queue, uiCaptured);
}

void DesktopShell::applyHeld(Engine& engine, double appSeconds) {
    // The mouse looks while the level goes on with no panel, page or dialog up and the
    // window in front; everything else lets it go, so it can point and click.
    input_->setMouseLook(focused_ && !share_.shown() && !input_->controlsPageOpen() &&
                         ShellInput::looking(frame_.panels));
    input_->apply(engine, frame_.panels, appSeconds);
}

void DesktopShell::present(Engine& engine, double appSeconds) {
    lastAppSeconds_ = appSeconds;
    bool neverSleep = engine.app().screenNeverSleeps();
    if (neverSleep != screenSaverOff_) {
        neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        screenSaverOff_ = neverSleep;
    }
    // What the automatic quality may step to next is built ahead, on frames that show no
    // world (a loading panel) or, when a step waits for it, on every frame; once the looks
    // have held through a verdict, nothing is kept ahead.
    if (autoQuality_ && !frame_.shot) autoQuality_->hidden();
    renderer_->prepare(autoQuality_ && !autoQuality_->settled() ? autoQuality_->nextLooks() : std::nullopt,
                       autoQuality_ && autoQuality_->stepWaiting());
    const Clock::time_point renderStart = Clock::now();
    renderFrame(engine, appSeconds);
    const Clock::time_point renderEnd = Clock::now();
    // While a level's meshes are still going to the GPU (or its first shadows are drawn) the
    // frame is not shown, so the window keeps its last picture (the loading panel) instead of
    // flashing the bare clear colour.
    const bool swapped = !renderer_->withheld();
    if (swapped) {
        takeDueScreenshots(appSeconds);
        SDL_GL_SwapWindow(window_);
    }
    const Clock::time_point shown = Clock::now();
    const double frameMs = milliseconds(frameStart_, shown);
    if (options_.frameTimes) stats_.addFrame(frameMs);  // a long session would grow it for ever
    // Only a shown frame that films the world tells what the looks cost.
    if (autoQuality_ && swapped && frame_.shot) {
        const std::optional<LookSettings> next = autoQuality_->nextLooks();
        if (autoQuality_->addFrame(frameMs, !next || renderer_->ready(*next)))
            setLooks(autoQuality_->looks());
    }
    if (benchmark_) {
        const SceneRenderer::Counts drawn = renderer_->counts();
        benchmark_->add({appSeconds, milliseconds(lastShown_, shown), milliseconds(inputStart_, renderStart),
                         milliseconds(renderStart, renderEnd), static_cast<int64_t>(drawn.drawCalls),
                         static_cast<int64_t>(drawn.triangles)});
    }
    lastShown_ = shown;
}

void DesktopShell::takeDueScreenshots(double appSeconds) {
    for (auto it = shots_.begin(); it != shots_.end();) {
        if (appSeconds >= it->first) {
            takeScreenshot(it->second);
            it = shots_.erase(it);
        } else {
            ++it;
        }
    }
    if (pendingShot_) {
        takeScreenshot(*pendingShot_);
        log_.info("screenshot saved to " + pendingShot_->string());
        pendingShot_.reset();
    }
}

double DesktopShell::wallSeconds() const {
    return secondsSince(start_);
}

void DesktopShell::renderFrame(Engine& engine, double appSeconds) {
    int windowW = 1, windowH = 1, pixelW = 1, pixelH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_, &pixelW, &pixelH);
    float fbScale = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
    UiCanvas canvas = UiCanvas::forWindow(static_cast<float>(windowW), static_cast<float>(windowH),
                                          static_cast<float>(uiScalePercent_) / 100.0f);
    fonts_.ensureScale(canvas.pixelsPerUnit, fbScale);

    static const std::vector<std::shared_ptr<SceneNode>> kNoScene;
    const Scene* scene = engine.scene();
    extractor_.drawTouchControls(input_->touchSeen());
    frame_ = extractor_.extract(scene ? scene->roots() : kNoScene, canvas, static_cast<float>(appSeconds));
    const std::optional<WindowCover>& cover = frame_.cover;
    // The world goes first and is flushed once drawn, so that a software renderer fills in its
    // pixels while the minimap and the panels are put together.
    drawWorld(cover ? cover->color : kWindowColor, cover.has_value(), pixelW, pixelH, fbScale);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    PanelPainter::Look look{input_->focusedId(),    input_->stickKnob(), input_->pointer(),
                            input_->heldControls(), input_->device(),    static_cast<float>(appSeconds)};
    if (ShellInput::looking(frame_.panels)) {
        PreyMarker::draw(*ImGui::GetBackgroundDrawList(), fonts_, frame_, static_cast<float>(windowW),
                         static_cast<float>(windowH), keyCap("attack", input_->device()));
    }
    // The cover itself is the clear colour: what lies under it is not painted.
    PanelPainter::paint(frame_.panels, fonts_, look, cover ? cover->paint + 1 : 0);
    ButtonHint::draw(*ImGui::GetBackgroundDrawList(), fonts_, frame_.panels, input_->focusedId(),
                     input_->pointer());
    share_.draw(fonts_);
    if (input_->controlsPageOpen()) {
        ControlsPage::Choices choices{volume_, uiScalePercent_};
        if (!ControlsPage::draw(input_->device(), choices)) input_->closeControlsPage();
        applyChoices(choices.settled);
    } else if (!ShellInput::playing(frame_.panels) && !ShellInput::looking(frame_.panels) &&
               !share_.shown() &&
               ControlsPage::cornerButton(input_->device(), controlsButtonSlot(canvas), fonts_)) {
        input_->openControlsPage(engine.queue(), frame_.panels);
    }
    ImGui::Render();
    glViewport(0, 0, pixelW, pixelH);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopShell::drawWorld(Color clear, bool covered, int pixelW, int pixelH, float fbScale) {
    glViewport(0, 0, pixelW, pixelH);
    glClearColor(static_cast<float>(clear.r) / 255.0f, static_cast<float>(clear.g) / 255.0f,
                 static_cast<float>(clear.b) / 255.0f, 1.0f);
    // The 3D view multisampled off screen, then resolved under the panels: only for a frame that
    // films the world, or that warms the view's passes up for one.
    const int samples = frame_.shot || renderer_->warmUpDue() ? looks_.msaaSamples : 0;
    if (samples > 0 && (!multisample_ || !multisample_->fits(pixelW, pixelH, samples))) {
        multisample_.reset();  // the old target goes first, so the two are never held at once
        multisample_ = std::make_unique<MultisampleTarget>(pixelW, pixelH, samples);
    }
    const bool smoothed = samples > 0 && multisample_->complete();
    if (smoothed) multisample_->bind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer_->draw(frame_, {0, 0, pixelW, pixelH});
    if (smoothed) multisample_->resolve();  // over the whole window, its clear included
    glFlush();
    if (frame_.map && !covered) {
        const UiRect& m = frame_.map->rect;
        Viewport area{static_cast<int>(m.x * fbScale),
                      static_cast<int>(static_cast<float>(pixelH) - (m.y + m.h) * fbScale),
                      std::max(1, static_cast<int>(m.w * fbScale)),
                      std::max(1, static_cast<int>(m.h * fbScale))};
        renderer_->drawMinimap(frame_, area);
    }
}

void DesktopShell::setLooks(const LookSettings& looks) {
    looks_ = looks;
    renderer_->setLooks(looks);
    if (looks.msaaSamples == 0) multisample_.reset();
}

void DesktopShell::takeScreenshot(const std::filesystem::path& path) {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window has no see-through parts
    try {
        writeScreenshot(path, w, h, pixels);
        pictureSaved(path);
    } catch (const std::runtime_error& e) {
        log_.warn(std::string("screenshot not saved: ") + e.what());
    }
}

}  // namespace mf
