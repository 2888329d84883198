#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mf {

class Engine;

// A script the game refuses: "<file>:<line>: <what>".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's actions for a headless run, one a line: `T click OP [INT]`, `T press ID`,
// `T stick X Y`, `T jump`, `T crouch on|off`, `T focus lost|gained`, `T camera YAW PITCH`,
// `T zoom STEPS`, `T loaded`, `T quit`; `#` comments, blank lines. T is app seconds since launch, never going
// back. A recording adds how its run went: `T frame` (a frame at T; with any, the frames are
// exactly those), `T end` (the run ends after the frame at T), and at time 0 `prefs {JSON}`,
// `level N` and `crocodile K` (what the run started from).
class Script {
public:
    enum class Kind { Click, Press, Stick, Jump, Crouch, Focus, Camera, Zoom, Loaded, Quit };
    struct Action {
        double seconds = 0.0;
        Kind kind = Kind::Quit;
        std::string op;
        std::optional<int32_t> arg;
        float x = 0.0f;
        float y = 0.0f;
        bool on = false;
    };

    // The largest script read; a bigger file is refused unread.
    static constexpr size_t kMaxBytes = size_t{16} << 20;

    static Script load(const std::filesystem::path& file);
    static Script parse(const std::string& text, const std::string& label);

    const std::vector<Action>& actions() const { return actions_; }
    const std::vector<double>& frames() const { return frames_; }
    std::optional<double> endSeconds() const { return end_; }
    const std::optional<std::map<std::string, int32_t>>& prefs() const { return prefs_; }
    std::optional<int32_t> level() const { return level_; }
    std::optional<int32_t> crocodile() const { return crocodile_; }
    // Whether background loads switch where the script says (`loaded` lines).
    bool switchesLoads() const;

    // Feeds every action due by `appSeconds` that was not fed yet.
    void feed(Engine& engine, double appSeconds);

private:
    std::vector<Action> actions_;
    size_t next_ = 0;
    std::vector<double> frames_;
    std::optional<double> end_;
    std::optional<std::map<std::string, int32_t>> prefs_;
    std::optional<int32_t> level_;
    std::optional<int32_t> crocodile_;
};

}  // namespace mf
