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
    virtual std::string currentScene() const = 0;
};

}  // namespace mf
