#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AppState.h"
#include "AudioOut.h"
#include "EngineServices.h"
#include "InputQueue.h"
#include "InputRecord.h"
#include "InputState.h"
#include "Lifecycle.h"
#include "Log.h"
#include "Operations.h"
#include "PersistentObjects.h"
#include "Registry.h"
#include "SceneFile.h"
#include "Scheduler.h"
#include "SettingsFile.h"
#include "TraceLog.h"
#include "TracedAnalytics.h"
#include "TracedAudio.h"
#include "TracedPrefs.h"
#include "platform/GameTime.h"
#include "platform/SceneLoader.h"

namespace mf {

class AndroidBridge;
class Button;
class EventLogger;
class PrefStore;
class Scene;
class SceneNode;

// How a background load is built while the current scene goes on.
enum class SceneLoading {
    AtBoundary,  // on a thread, always complete by the next frame boundary: runs repeat exactly
    Thread,      // on a thread; the switch comes at the first boundary after it is done
    Slices,      // on the frame's own thread, a slice at each boundary (no threads: the browser)
};

struct EngineOptions {
    std::filesystem::path contentDir;
    PrefStore* prefs = nullptr;                       // required
    EventLogger* analytics = nullptr;                 // required
    Trace* trace = nullptr;                           // null: nothing traced
    AudioOut* audio = nullptr;                        // null: silent
    bool online = false;                              // whether the network may count as reachable
    std::function<void(const std::string&)> openUrl;  // null: addresses are only traced
    AndroidBridge* bridge = nullptr;
    SceneLoading loading = SceneLoading::AtBoundary;
    // With SceneLoading::Slices: how long each frame boundary may build, at least one piece.
    double sliceSeconds = 0.008;
    LogLevel logLevel = LogLevel::Warn;
};

// The runtime: services, the current scene, the objects kept across loads, and the phases
// of a frame. A FrameRunner calls the phases, in its order, at the app time of each frame.
class Engine final : private SceneLoader, private GameTime {
public:
    Engine(EngineOptions options, std::function<void(ComponentRegistry&)> registerGame);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads content/scenes/Boot.json when there is one (its behaviours keep their objects),
    // then opens `firstScene`. A broken scene throws SceneError.
    void boot(const std::string& firstScene);
    // Replaces the scene at once (tests, --level); creation steps run before it returns.
    void openNow(const std::string& scene);
    // The same with a scene given as JSON text.
    void openInline(const std::string& sceneJson);
    double appTime() const override { return static_cast<double>(appUs_) / 1e6; }
    double gameTime() const override { return static_cast<double>(gameUs_) / 1e6; }
    int64_t gameMicroseconds() const { return gameUs_; }
    bool quitRequested() const { return app_.quitRequested(); }
    std::string sceneName() const;

    AppState& app() { return app_; }
    InputState& input() { return input_; }
    // Presses, focus changes and quits a window queues for the next frame.
    InputQueue& queue() { return queue_; }
    PrefStore& prefs() { return tracedPrefs_; }
    Trace& trace() { return *trace_; }
    Log& log() { return log_; }
    Scheduler& scheduler() { return scheduler_; }
    const Registry& registry() const { return registry_; }
    const std::filesystem::path& contentDir() const { return options_.contentDir; }

    // Presses the first shown button bound to `op` (and `arg`, when given); false when none.
    bool click(const std::string& op, std::optional<int32_t> arg = std::nullopt);
    // click(op) for each of `ops` in turn until one is taken, from one look over the scene.
    bool clickFirst(std::initializer_list<const char*> ops);
    // A script's click that found no button: traced as an error.
    void missedClick(const std::string& op, std::optional<int32_t> arg);
    // The first shown button with that keyboard shortcut; false when none.
    bool pressShortcut(const std::string& shortcut);
    // Calls an operation of a component of that object by name, as a timed call would; a
    // missing object or operation is a reported failure.
    void call(const std::string& objectId, const std::string& op);
    void call(const std::string& objectId, const std::string& op, int32_t arg);
    void call(const std::string& objectId, const std::string& op, const std::string& objectArgId);
    // Presses the shown button on the object with that id; false when there is none.
    bool pressObject(const std::string& objectId);
    // onFocus(gained) to every active component.
    void setFocus(bool gained);
    // The player (or a script) ends the run; the game's own quit goes through app().
    void quit();

    // Every input from here on is also written to `record` (null: none); it outlives the engine's use.
    void setRecord(InputRecord* record);
    // Background loads wait to switch until told, once per load, by switchBackgroundLoad():
    // a replay switches in the frame the recorded run did.
    void holdBackgroundLoads() { holdLoads_ = true; }
    void switchBackgroundLoad() { ++loadSwitches_; }

    Scene* scene() { return scene_.get(); }
    std::vector<SceneNode*> persistentRoots();
    // An object of the scene or one kept across loads; nullptr when there is none.
    std::shared_ptr<SceneNode> find(const std::string& id) const;

private:
    friend class FrameRunner;
    struct BackgroundLoad;

    // The phases of a frame, called by FrameRunner::step in its order.
    void advanceClock(double appSeconds);
    void applyQueuedPresses();
    void applyPlatformEvents();
    void runPhysicsSteps();
    void runUpdates();
    bool gameRunning() const { return app_.timeScale() > 0.0f; }
    void runDueCalls();
    void resumeRoutines();
    void resumeEndOfFrame();
    void finishPendingSwitch();

    // SceneLoader
    void loadImmediately(const std::string& scene) override;
    void loadInBackground(const std::string& scene) override { loadInBackground(scene, std::string()); }
    void loadInBackground(const std::string& scene, const std::string& firstShown) override;
    std::string currentScene() const override { return sceneName(); }
    // GameTime
    float deltaTime() const override { return deltaTime_; }
    float fixedDeltaTime() const override { return static_cast<float>(kStepSeconds); }

    static constexpr double kStepSeconds = 0.02;
    static constexpr float kPressVolume = 0.7f;

    void checkSceneName(const std::string& scene) const;
    SceneFile::Inputs loaderInputs() const;
    std::unique_ptr<Scene> build(const std::string& scene) const;
    void switchTo(std::unique_ptr<Scene> next);
    // The scene left at a switch is freed at the next boundary and its pages handed back at
    // the one after, so neither lands in the switch's own frame; openNow frees it at once.
    void releaseLeftScene();
    void freeLeftSceneNow();
    void cancelBackground();
    // Builds the load's next pieces within the frame's budget; true once it is complete or failed.
    bool buildSlice(BackgroundLoad& load);
    void physicsStep();
    // The one way a button is pressed, from a script line, a shortcut or the screen.
    void press(Button& button);
    // A press of a button picked on screen or by shortcut, recorded by its object.
    void pressPicked(Button& button);
    void record(const std::string& line) {
        if (record_) record_->action(line);
    }
    void afterPhase();
    void forEachRoot(const std::function<void(SceneNode&)>& visit);
    void dispatch(const std::string& objectId, const std::string& op, const OperationArg& arg);
    void reportFailure(const std::string& where, const std::string& what);

    EngineOptions options_;
    Log log_;
    NullTrace nullTrace_;
    Trace* trace_;
    SilentAudio silent_;
    TracedAudio audio_;
    TracedPrefs tracedPrefs_;
    TracedAnalytics tracedAnalytics_;
    AppState app_;
    InputState input_;
    InputQueue queue_;
    SettingsFile settings_;
    Registry registry_;
    Scheduler scheduler_;
    Lifecycle lifecycle_;
    int64_t appUs_ = 0;
    int64_t gameUs_ = 0;
    int64_t accumulatorUs_ = 0;
    int64_t frameGameUs_ = 0;  // the game time the current frame advanced by
    float deltaTime_ = 0.0f;
    EngineServices services_;
    PersistentObjects persistent_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> left_;  // ended, its objects waiting to be freed
    bool pagesToReturn_ = false;
    std::optional<std::string> pendingImmediate_;
    std::unique_ptr<BackgroundLoad> background_;
    InputRecord* record_ = nullptr;
    bool holdLoads_ = false;
    int loadSwitches_ = 0;
};

}  // namespace mf
