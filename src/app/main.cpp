// mirefang: the command line, the files and sinks it names, and the frame loop.
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "Game.h"
#include "LevelJobs.h"
#include "Recording.h"
#include "ScratchFolder.h"
#include "Script.h"
#include "WindowLaunch.h"
#include "app/autoplay/Autoplay.h"
#include "engine/bridge/DesktopBridge.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/ModelFile.h"
#include "engine/core/SceneError.h"
#include "engine/core/TraceLog.h"
#include "engine/io/AnalyticsSink.h"
#include "engine/io/PrefFile.h"
#include "engine/io/XdgPaths.h"
#include "platform/Errors.h"
#include "view/FrameStats.h"
#include "view/Screenshot.h"

namespace {

using mf::CommandLine;

// --data, else $MIREFANG_DATA, else the folders beside the executable.
std::filesystem::path contentFolder(const CommandLine& line, const std::string& argv0) {
    mf::ContentFolder::Search search;
    search.chosen = line.data;
    if (const char* variable = std::getenv("MIREFANG_DATA")) search.environment = variable;
    search.executable = mf::ContentFolder::runningExecutable(argv0);
    search.scenes = {"Splash", "MainMenu", "GamePlay"};
    return mf::ContentFolder::find(search);
}

// A file the command line names goes into a folder that is there: making folders is for the
// game's own XDG places.
void requireFolder(const char* option, const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        throw mf::UsageError(std::string(option) + ": no folder " + folder.string() + " for " +
                             file.filename().string());
}

// The outputs a run writes to, opened from the command line.
struct Outputs {
    // The bot's games are not the player's: an autoplay run without --prefs plays from fresh
    // prefs and logs its events in here, and leaves the player's save alone. Declared first,
    // so it goes last, after the files in it are closed.
    std::optional<mf::ScratchFolder> scratch;
    std::unique_ptr<mf::PrefFile> prefs;
    std::unique_ptr<mf::EventLogger> analytics;
    std::ofstream traceFile;
    std::vector<std::string>* noLines = nullptr;
    std::unique_ptr<mf::TraceLog> trace;

    Outputs(const CommandLine& line, std::ostream& warnings) {
        mf::XdgPaths paths;
        if (line.analytics && *line.analytics != "-") requireFolder("--analytics", *line.analytics);
        for (const auto& shot : line.screenshots) requireFolder("--screenshot", shot.file);
        if (line.record) requireFolder("--record", *line.record);
        if (line.benchmark) requireFolder("--benchmark", *line.benchmark);
        if (line.autoplay && !line.prefs) scratch.emplace();
        prefs = std::make_unique<mf::PrefFile>(line.prefs ? *line.prefs
                                               : scratch  ? scratch->path() / "prefs.json"
                                                          : paths.prefsFile());
        if (line.analytics && *line.analytics == "-") {
            analytics = std::make_unique<mf::AnalyticsStream>(std::cout);
        } else {
            analytics =
                std::make_unique<mf::JsonLinesFile>(line.analytics ? std::filesystem::path(*line.analytics)
                                                    : scratch      ? scratch->path() / "analytics.jsonl"
                                                                   : paths.analyticsFile(),
                                                    warnings);
        }
        if (line.trace) {
            if (*line.trace == "-") {
                trace = std::make_unique<mf::TraceLog>(&std::cout);
            } else {
                traceFile.open(*line.trace, std::ios::trunc);
                if (!traceFile) throw mf::UsageError("--trace: cannot write " + *line.trace);
                trace = std::make_unique<mf::TraceLog>(&traceFile);
            }
        }
    }
};

// --autoplay: the built-in player plays --levels A-B (from --level, or 1, to 25 without it).
mf::AutoplayPlan autoplayPlan(const CommandLine& line) {
    CommandLine::Range levels = line.levels.value_or(CommandLine::Range{line.level.value_or(1), 25});
    mf::AutoplayPlan plan{levels.first, levels.last};
    if (line.again) {
        plan.again = line.again->first;
        plan.againLast = line.again->last;
    }
    return plan;
}
std::optional<int> firstLevel(const CommandLine& line) {
    return line.autoplay ? std::optional<int>(autoplayPlan(line).first) : line.level;
}

// A replayed recording starts where its run did: the level and crocodile it names unless the
// command line says otherwise, and its prefs, unless --prefs names a file, in a scratch
// copy so that the player's own file is never written.
class ReplayStart {
public:
    ReplayStart(CommandLine& line, const std::optional<mf::Script>& script) {
        if (!script) return;
        if (!line.level && !line.autoplay) line.level = script->level();
        if (!line.crocodile) line.crocodile = script->crocodile();
        if (line.prefs || !script->prefs()) return;
        scratch_.emplace();
        line.prefs = scratch_->path() / "prefs.json";
        std::ofstream out(*line.prefs, std::ios::trunc);
        out << mf::PrefFile::serialize(*script->prefs());
        if (!out.flush()) throw std::runtime_error("cannot write " + line.prefs->string());
    }

private:
    std::optional<mf::ScratchFolder> scratch_;
};

// --record: opened once the prefs are read, before the first scene.
std::unique_ptr<mf::Recording> openRecording(const CommandLine& line, const std::optional<mf::Script>& script,
                                             const mf::PrefFile& prefs) {
    if (!line.record) return nullptr;
    bool fixedDefault = line.headless && line.frameSeconds == CommandLine{}.frameSeconds &&
                        !(script && !script->frames().empty());
    mf::Recording::Start from{prefs.values(), firstLevel(line), line.crocodile};
    return std::make_unique<mf::Recording>(*line.record, !fixedDefault, from);
}

// The clock of a headless run: the frames a recording lists, else fixed ones.
std::unique_ptr<mf::FrameClock> headlessClock(const CommandLine& line,
                                              const std::optional<mf::Script>& script) {
    std::optional<double> last = line.maxSeconds;
    if (script && script->endSeconds())
        last = std::min(last.value_or(*script->endSeconds()), *script->endSeconds());
    if (script && !script->frames().empty()) {
        std::vector<double> times;
        for (double at : script->frames()) {
            if (!last || at <= *last + 1e-9) times.push_back(at);
        }
        return std::make_unique<mf::ListedFrames>(std::move(times));
    }
    return std::make_unique<mf::FixedFrames>(line.frameSeconds, last);
}

// Counts the frames a clock hands out.
class CountedFrames final : public mf::FrameClock {
public:
    explicit CountedFrames(mf::FrameClock& inner) : inner_(inner) {}
    std::optional<double> next() override {
        std::optional<double> at = inner_.next();
        if (at) ++frames_;
        return at;
    }
    int64_t frames() const { return frames_; }

private:
    mf::FrameClock& inner_;
    int64_t frames_ = 0;
};

// --stats: the process's peak resident memory as each scene ends (the peak only grows, so
// it is the most any scene so far has needed).
class SceneMemory {
public:
    void check(const mf::Engine& engine) {
        std::string now = engine.sceneName();
        if (now == scene_) return;
        report();
        scene_ = now;
    }
    void report() const {
        if (!scene_.empty())
            std::fprintf(stderr, "stats scene=%s peak_rss_mb=%.1f\n", scene_.c_str(),
                         mf::FrameStats::peakRssMb());
    }

private:
    std::string scene_;
};

// The first scene: straight into a level when asked, as the menu would have left the choice.
void start(mf::Engine& engine, const CommandLine& line, Outputs& outputs) {
    if (outputs.trace) outputs.trace->setClock([&engine] { return engine.appTime(); });
    if (line.crocodile) engine.prefs().setInt("CurrentPlayer", *line.crocodile);
    if (std::optional<int> level = firstLevel(line)) engine.prefs().setInt("levelNumber", *level);
    try {
        engine.boot(firstLevel(line) ? "GamePlay" : "Splash");
    } catch (const mf::GameError& error) {  // a content folder without the first scenes
        throw mf::SceneError(error.what());
    }
}

// The desktop window; frames follow the wall clock there.
int runInWindow(const CommandLine& line, mf::EngineOptions options, Outputs& outputs,
                std::optional<mf::Script>& script, mf::ShareDialog& dialog, mf::Recording* recording) {
    mf::WindowLaunch windowed;
    windowed.contentDir = options.contentDir;
    if (line.window) windowed.window = mf::WindowSize{line.window->width, line.window->height};
    windowed.fullscreen = line.fullscreen;
    windowed.logLevel = line.logLevel;
    // Settings sit beside a prefs file named on the command line, so a run with its own
    // prefs leaves the player's settings alone.
    windowed.settingsFile =
        line.prefs ? line.prefs->parent_path() / "settings.json" : mf::XdgPaths().settingsFile();
    windowed.padMappings = {options.contentDir / "gamecontrollerdb.txt",
                            outputs.prefs->path().parent_path() / "gamecontrollerdb.txt"};
    windowed.oldWindowSizeFile = outputs.prefs->path().parent_path() / "window-size";
    windowed.picturesDir = mf::screenshotFolder(line.prefs);
    for (const auto& shot : line.screenshots) windowed.screenshots.emplace_back(shot.seconds, shot.file);
    windowed.maxSeconds = line.maxSeconds.value_or(0.0);
    if (script && script->endSeconds() &&
        (windowed.maxSeconds == 0.0 || *script->endSeconds() < windowed.maxSeconds))
        windowed.maxSeconds = *script->endSeconds();
    windowed.stats = line.stats;
    windowed.quality = mf::parseQuality(line.quality);  // "auto": nothing, measured in the first frames
    windowed.benchmark = line.benchmark;
    windowed.boot = [&](mf::Engine& engine) {
        engine.setRecord(recording);
        if (script && script->switchesLoads()) engine.holdBackgroundLoads();
        start(engine, line, outputs);
    };
    std::optional<mf::Autoplay> autoplay;
    SceneMemory memory;
    windowed.beforeFrame = [&](mf::Engine& engine, double appSeconds) {
        if (line.stats) memory.check(engine);
        if (script) script->feed(engine, appSeconds);
        if (line.autoplay && !autoplay) autoplay.emplace(engine, autoplayPlan(line), std::cout);
        if (autoplay) autoplay->beforeFrame();
    };
    const int code = mf::launchWindow(std::move(options), mf::registerGameBehaviours, windowed, dialog);
    if (line.stats) memory.report();
    return code == 0 && autoplay && autoplay->gaveUp() ? 1 : code;
}

int run(CommandLine line, const std::string& argv0) {
    std::optional<mf::Script> script;
    if (line.script) script = mf::Script::load(*line.script);
    ReplayStart replay(line, script);

    // What the files have to say goes through the log, at the --log-level.
    mf::Log log(line.logLevel, std::cerr);
    mf::LogStream warnings(log, mf::LogLevel::Warn);
    Outputs outputs(line, warnings);
    std::unique_ptr<mf::Recording> recording = openRecording(line, script, *outputs.prefs);
    mf::resetGameStatics();
    mf::EngineOptions options;
    options.contentDir = contentFolder(line, argv0);
    options.prefs = outputs.prefs.get();
    options.analytics = outputs.analytics.get();
    options.trace = outputs.trace.get();
    options.online = !line.offline;
    mf::NullTrace unread;
    mf::ShareHandler traced =
        mf::traceShares(outputs.trace ? static_cast<mf::Trace&>(*outputs.trace) : unread);
    mf::ShareDialog dialog;  // set while there is a window
    mf::DesktopBridge bridge([&](const mf::SharedText& text) {
        traced(text);
        if (dialog) dialog(text);
    });
    options.bridge = &bridge;
    options.loading = mf::SceneLoading::AtBoundary;
    options.logLevel = line.logLevel;
    if (!line.headless)
        return runInWindow(line, std::move(options), outputs, script, dialog, recording.get());
    mf::Engine engine(std::move(options), mf::registerGameBehaviours);
    engine.setRecord(recording.get());
    if (script && script->switchesLoads()) engine.holdBackgroundLoads();
    start(engine, line, outputs);
    std::optional<mf::Autoplay> autoplay;
    if (line.autoplay) autoplay.emplace(engine, autoplayPlan(line), std::cout);

    std::unique_ptr<mf::FrameClock> frames = headlessClock(line, script);
    CountedFrames clock(*frames);
    mf::FrameRunner runner(engine, clock);
    if (script) runner.addInput([&](double at) { script->feed(engine, at); });
    if (autoplay) runner.addInput([&](double) { autoplay->beforeFrame(); });
    SceneMemory memory;
    if (line.stats) runner.addInput([&](double) { memory.check(engine); });

    using Clock = std::chrono::steady_clock;
    const Clock::time_point wallStart = Clock::now();
    mf::FrameStats stats;
    for (bool more = true; more;) {
        const int64_t before = clock.frames();
        const Clock::time_point frameStart = Clock::now();
        more = runner.step();
        if (clock.frames() > before)
            stats.addFrame(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    }
    if (line.stats) {
        memory.report();
        double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        std::cerr << stats.line(engine.appTime(), wall, mf::FrameStats::peakRssMb()) << '\n';
    }
    engine.setRecord(nullptr);
    return autoplay && autoplay->gaveUp() ? 1 : 0;
}

// A command line, script or content the game refuses, as opposed to a fault of its own.
bool refusedInput(const std::exception& error) {
    return dynamic_cast<const mf::UsageError*>(&error) || dynamic_cast<const mf::ScriptError*>(&error) ||
           dynamic_cast<const mf::SceneError*>(&error) || dynamic_cast<const mf::ModelError*>(&error) ||
           dynamic_cast<const mf::ContentFolderError*>(&error) ||
           dynamic_cast<const mf::KeptPathError*>(&error);
}

// The one line a refused launch says; 2 for what the player can mend, 1 for the rest.
int refused(const std::exception& error, int code) {
    std::cerr << "mirefang: " << error.what() << '\n';
    return code;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Large blocks (a level's meshes, ground and body arrays) go back to the system when freed.
    // glibc would otherwise raise this threshold to the largest block ever freed and keep such
    // blocks in the heap, so every heavier level played would raise the footprint for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    CommandLine line;
    try {
        line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const mf::UsageError& error) {
        return refused(error, 2);
    }
    if (line.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (line.version) {
        std::cout << "mirefang " << MF_VERSION << '\n';
        return 0;
    }
    for (const std::string& caution : line.cautions()) std::cerr << "mirefang: " << caution << '\n';
    try {
        if (line.jobs) return mf::runLevelJobs(line, std::vector<std::string>(argv + 1, argv + argc));
        return run(line, argv[0] ? argv[0] : "");
    } catch (const std::exception& error) {
        return refused(error, refusedInput(error) ? 2 : 1);
    }
}
