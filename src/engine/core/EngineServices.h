#pragma once

#include <cstdint>
#include <filesystem>

namespace mf {

class AndroidBridge;
class AppServices;
class AudioOut;
class EventLogger;
class GameTime;
class InputState;
class Log;
class PrefStore;
class Scene;
class SceneLoader;
class Scheduler;
class Settings;
class Trace;

// The engine's services as every scene context hands them to its components.
struct EngineServices {
    PrefStore& prefs;
    AppServices& app;
    SceneLoader& scenes;
    GameTime& time;
    InputState& input;
    EventLogger& analytics;
    AndroidBridge* bridge;
    const Settings& settings;
    Scheduler& scheduler;
    Trace& trace;
    AudioOut& audio;
    Log& log;
    const int64_t& gameUs;  // game time of the scheduler
    const std::filesystem::path& contentDir;
    Scene* current = nullptr;  // the running scene, for objects kept across loads
};

}  // namespace mf
