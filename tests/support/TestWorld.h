#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace mf {

class Engine;
class PrefStore;

// A headless launch of the game for tests: its own temporary prefs file, analytics and
// trace kept in memory, the persistent boot objects loaded, and the game's statics reset.
// Frames are 1/60 s unless said otherwise. A swallowed failure that the test did not
// allow with allowErrors() fails the test when the world is destroyed.
class TestWorld {
public:
    struct Options {
        float frameSeconds = 1.0f / 60.0f;
        bool online = false;              // whether the internet counts as reachable
        bool androidBridge = true;        // the desktop share bridge; false: a platform without one
        bool loadBoot = true;             // the persistent objects (analytics) of every launch
        std::filesystem::path prefsFile;  // empty: a fresh temporary file
    };

    TestWorld();
    explicit TestWorld(Options options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Opens a shipped scene by name ("MainMenu", "GamePlay", "Splash") at once, or an
    // inline fixture (a JSON scene text); creation steps run before this returns.
    void open(const std::string& sceneName);
    void openJson(const std::string& sceneJson);

    void frame();                     // one frame
    void advance(double appSeconds);  // frames until that much app time has passed
    // Something that acts with each frame's input, at the frame's app time, as script
    // lines and the autoplay do in the game (presses made between frames act at once).
    void addInput(std::function<void(double appSeconds)> input);

    // Presses the shown on-screen button bound to `op` (with its argument); false when
    // no such button is shown.
    bool click(const std::string& op, std::optional<int32_t> arg = std::nullopt);
    // Calls operation `op` of the component on object `objectId` by name, as a timed
    // call would (no button needed).
    void call(const std::string& objectId, const std::string& op);
    void call(const std::string& objectId, const std::string& op, int32_t arg);
    void call(const std::string& objectId, const std::string& op, const std::string& objectArgId);

    // The player's controls.
    void stick(float x, float y);
    void jump();
    void crouch(bool held);
    void focus(bool gained);

    SceneObject object(const std::string& id);  // unset handle when there is none
    bool shown(const std::string& id);          // exists and active in the hierarchy
    std::string text(const std::string& id);    // the Text of that object
    template <class T>
    T& component(const std::string& id) {
        return object(id).get<T>();
    }

    PrefStore& prefs();
    const std::filesystem::path& prefsPath() const;
    std::string scene() const;
    double appTime() const;
    float timeScale() const;
    float masterVolume() const;
    bool audioPaused() const;
    bool quitRequested() const;

    const std::vector<std::string>& events() const;  // analytics event names, in order
    // Trace lines without their time: "show MiniMap", "text Instructions \"Hunt 1 person\"".
    std::vector<std::string> trace() const;
    // Trace lines with their time, as the binary writes them.
    const std::vector<std::string>& timedTrace() const;
    bool traced(const std::string& lineWithoutTime) const;

    const std::vector<std::string>& errors() const;  // swallowed failures so far
    void allowErrors();                              // this test expects some

    Engine& engine();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace mf
