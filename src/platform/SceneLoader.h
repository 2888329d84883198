#pragma once

#include <string>

namespace mf {

// Scene changes. Both return at once; an unknown scene name throws GameError and the
// current scene stays.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    // The current scene is replaced at the end of this frame.
    virtual void loadImmediately(const std::string& scene) = 0;
    // The new scene is built off the main thread while this one runs on, and replaces it
    // at a frame boundary once built.
    virtual void loadInBackground(const std::string& scene) = 0;
    // The same, and what the new scene holds back of the object `firstShown` (one it switches
    // on as it begins) is built along with it, so that the switch itself stays short.
    virtual void loadInBackground(const std::string& scene, const std::string& firstShown) = 0;
    virtual std::string currentScene() const = 0;
};

}  // namespace mf
