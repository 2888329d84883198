#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace mf {

class Lifecycle;
class Registry;
class Scene;
class SceneNode;
struct EngineServices;

// Reads scene files: content/scenes/<Name>.json, with includes and prefabs from the content
// folder. Builds the objects and components and binds their fields; nothing runs yet.
// Anything it does not understand is a SceneError naming the file and the place.
class SceneFile {
public:
    struct Inputs {
        std::filesystem::path contentDir;
        const Registry& registry;
        EngineServices& services;
        Lifecycle& lifecycle;
        // Objects kept across loads, which references may also name.
        std::unordered_map<std::string, std::weak_ptr<SceneNode>> outside;
    };

    static std::filesystem::path scenePath(const std::filesystem::path& contentDir, const std::string& name);
    static std::unique_ptr<Scene> load(const std::string& name, const Inputs& inputs);
    // A scene given as JSON text; `label` stands for the file name in messages.
    static std::unique_ptr<Scene> parse(const std::string& text, const std::string& label,
                                        const Inputs& inputs);
};

// A scene file built a piece at a time, so that a loop without threads can spread a load
// over frames: each step() adds one entry of the file's objects (with all it includes) or
// binds a few components' fields. The file is read when it is made; what load() would throw,
// the constructor or a step throws. Nothing runs until the scene is taken.
class SceneBuild {
public:
    SceneBuild(const std::string& name, const SceneFile::Inputs& inputs);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // False once the scene is complete.
    bool step();
    // The complete scene, once.
    std::unique_ptr<Scene> take();

private:
    struct State;
    std::unique_ptr<State> state_;
    bool done_ = false;
};

}  // namespace mf
