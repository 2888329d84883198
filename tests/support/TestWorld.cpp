/*
 * Runs a whole engine inside the test process and steps it on a fixed clock. The constructor
 * resets static state, hands the engine its prefs, analytics, trace and bridge, and then opens the
 * Boot scene if wanted. Calls from a test go on to the engine or the frame runner, and what they
 * cause is read back from engine state or from the trace. Failures come from that same trace, as
 * its "error" lines, gathered on request and once more at destruction, where they fail the test
 * unless allowed.
 */
#include "TestWorld.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "Game.h"
#include "MemoryAnalytics.h"
#include "Probe.h"
#include "engine/bridge/DesktopBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TraceLog.h"
#include "engine/io/PrefFile.h"
#include "platform/ComponentRegistry.h"
#include "platform/Ui.h"

namespace mf {

namespace fs = std::filesystem;

namespace {

// A folder of this world's own, removed with it.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp overwrites the X's in place with the name it chose, so the pattern has to be a
        // writable string and is only then kept as the path.
        std::string pattern = (fs::temp_directory_path() / "mf-world-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would end the process.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would name the same folder, and the first of the two to go would delete it under the
    // other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The first space ends the time: "T show MiniMap" becomes "show MiniMap". A line without a space
// comes back whole.
std::string withoutTime(const std::string& line) {
    size_t space = line.find(' ');
    return space == std::string::npos ? line : line.substr(space + 1);
}

}  // namespace

// The order of the members matters, as they are destroyed from last to first. The engine holds
// plain pointers to prefs, analytics, trace and bridge, so these are declared before it, and the
// scratch folder comes before the prefs whose file it may hold.
struct TestWorld::State {
    Options options;
    ScratchFolder scratch;
    fs::path prefsPath;
    std::unique_ptr<PrefFile> prefs;
    MemoryAnalytics analytics;
    std::vector<std::string> timedTrace;
    // Takes the address of timedTrace, which must therefore be declared earlier; the bridge below
    // is built from this trace in turn.
    TraceLog trace{nullptr, &timedTrace};
    DesktopBridge bridge{traceShares(trace)};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<FixedFrames> clock;
    std::unique_ptr<FrameRunner> runner;
    std::vector<std::string> errors;
    // Index of the first trace line not yet scanned. It keeps a second scan from collecting the
    // same error twice.
    size_t errorsScanned = 0;
    bool errorsAllowed = false;

    void scanErrors() {
        for (; errorsScanned < timedTrace.size(); ++errorsScanned) {
            // "T error Probe.fail: x" loses its time and then the six characters of "error ",
            // leaving "Probe.fail: x".
            std::string line = withoutTime(timedTrace[errorsScanned]);
            if (line.rfind("error ", 0) == 0) errors.push_back(line.substr(6));
        }
    }
};

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.options = std::move(options);
    // Statics and the probe journal outlive a world, so they are cleared before this engine can
    // run any behaviour; otherwise one test would see what another left.
    resetGameStatics();
    Probe::journal.clear();
    // Only the default file lies in the scratch folder and is deleted with it. A path passed in is
    // used where it is.
    s.prefsPath = s.options.prefsFile.empty() ? s.scratch.path() / "prefs.json" : s.options.prefsFile;
    s.prefs = std::make_unique<PrefFile>(s.prefsPath);
    EngineOptions engineOptions;
    engineOptions.contentDir = MF_CONTENT_DIR;
    engineOptions.prefs = s.prefs.get();
    engineOptions.analytics = &s.analytics;
    engineOptions.trace = &s.trace;
    engineOptions.online = s.options.online;
    // With androidBridge false the option is left at its default instead of pointing at the
    // bridge.
    if (s.options.androidBridge) engineOptions.bridge = &s.bridge;
    engineOptions.loading = SceneLoading::AtBoundary;
    s.engine = std::make_unique<Engine>(std::move(engineOptions), [](ComponentRegistry& registry) {
        registerGameBehaviours(registry);
        // Makes the type "Probe" available to fixture scenes beside the game's own behaviours.
        registry.add<Probe>();
    });
    // The lambda captures a bare engine pointer, so it can be set only after the engine is made
    // and must not be called once the engine is gone.
    s.trace.setClock([engine = s.engine.get()] { return engine->appTime(); });
    s.clock = std::make_unique<FixedFrames>(s.options.frameSeconds);
    s.runner = std::make_unique<FrameRunner>(*s.engine, *s.clock);
    std::error_code error;
    // With the error_code overload a missing or unreadable Boot.json gives false instead of an
    // exception, and the world starts without it.
    if (s.options.loadBoot && fs::is_regular_file(fs::path(MF_CONTENT_DIR) / "scenes" / "Boot.json", error)) {
        s.engine->openNow("Boot");
    }
}

TestWorld::~TestWorld() {
    State& s = *state_;
    // Picks up errors traced since the last call of errors(), or all of them if the test never
    // asked.
    s.scanErrors();
    if (!s.errorsAllowed && !s.errors.empty()) {
        std::string all;
        for (const auto& error : s.errors) all += "\n  " + error;
        ADD_FAILURE() << "swallowed failures the test did not allow:" << all;
    }
    // The runner was built on references to the engine and the clock, so it goes before either of
    // them.
    s.runner.reset();
    s.engine.reset();
}

void TestWorld::open(const std::string& sceneName) {
    state_->engine->openNow(sceneName);
}
void TestWorld::openJson(const std::string& sceneJson) {
    state_->engine->openInline(sceneJson);
}

void TestWorld::frame() {
    state_->runner->step();
}

void TestWorld::advance(double appSeconds) {
    State& s = *state_;
    // The slack of 1e-9 absorbs rounding: sixty frames of 1/60 s that add up to a hair under 1.0
    // do not bring on a sixty-first. A time that is no whole number of frames is overshot by less
    // than one frame.
    double target = appTime() + appSeconds;
    while (s.clock->now() < target - 1e-9) frame();
}

void TestWorld::addInput(std::function<void(double appSeconds)> input) {
    state_->runner->addInput(std::move(input));
}

bool TestWorld::click(const std::string& op, std::optional<int32_t> arg) {
    return state_->engine->click(op, arg);
}

void TestWorld::call(const std::string& objectId, const std::string& op) {
    state_->engine->call(objectId, op);
}
void TestWorld::call(const std::string& objectId, const std::string& op, int32_t arg) {
    state_->engine->call(objectId, op, arg);
}
void TestWorld::call(const std::string& objectId, const std::string& op, const std::string& objectArgId) {
    state_->engine->call(objectId, op, objectArgId);
}

void TestWorld::stick(float x, float y) {
    state_->engine->input().setStick(x, y);
}
void TestWorld::jump() {
    state_->engine->input().pressJump();
}
void TestWorld::crouch(bool held) {
    state_->engine->input().setCrouch(held);
}
void TestWorld::focus(bool gained) {
    state_->engine->setFocus(gained);
}

SceneObject TestWorld::object(const std::string& id) {
    auto node = state_->engine->find(id);
    return node ? SceneObject(node) : SceneObject();
}

bool TestWorld::shown(const std::string& id) {
    SceneObject found = object(id);
    // The handle is tested first, so an unset one is never asked about the hierarchy.
    return found && found.activeInHierarchy();
}

std::string TestWorld::text(const std::string& id) {
    // There is no check as in shown(): the id must name an existing object that has a text
    // component.
    return object(id).get<TextComponent>().text();
}

PrefStore& TestWorld::prefs() {
    return state_->engine->prefs();
}
const fs::path& TestWorld::prefsPath() const {
    return state_->prefsPath;
}
std::string TestWorld::scene() const {
    return state_->engine->sceneName();
}
double TestWorld::appTime() const {
    return state_->engine->appTime();
}
float TestWorld::timeScale() const {
    return state_->engine->app().timeScale();
}
float TestWorld::masterVolume() const {
    return state_->engine->app().masterVolume();
}
bool TestWorld::audioPaused() const {
    return state_->engine->app().audioPaused();
}
bool TestWorld::quitRequested() const {
    return state_->engine->quitRequested();
}

const std::vector<std::string>& TestWorld::events() const {
    return state_->analytics.events();
}

std::vector<std::string> TestWorld::trace() const {
    std::vector<std::string> lines;
    for (const auto& line : state_->timedTrace) lines.push_back(withoutTime(line));
    return lines;
}

const std::vector<std::string>& TestWorld::timedTrace() const {
    return state_->timedTrace;
}

bool TestWorld::traced(const std::string& lineWithoutTime) const {
    for (const auto& line : state_->timedTrace) {
        // Compares the whole line, so "set coin_collect" does not match "set coin_collect 300".
        if (withoutTime(line) == lineWithoutTime) return true;
    }
    return false;
}

const std::vector<std::string>& TestWorld::errors() const {
    // Allowed in a const method because constness stops at the unique_ptr. Failures that happen
    // later join the returned list at the next scan.
    state_->scanErrors();
    return state_->errors;
}

void TestWorld::allowErrors() {
    // Read only by the destructor, so a test may call this before or after the failures, and it
    // covers all of them.
    state_->errorsAllowed = true;
}

Engine& TestWorld::engine() {
    return *state_->engine;
}

}  // namespace mf
