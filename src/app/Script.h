#pragma once

#include <cstdint>
#include <filesystem>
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

// The player's actions for a headless run, one a line: `T click OP [INT]`, `T stick X Y`,
// `T jump`, `T crouch on|off`, `T focus lost|gained`, `T camera YAW PITCH`, `T quit`; `#` comments, blank
// lines. T is app seconds since launch, never going back.
class Script {
public:
    enum class Kind { Click, Stick, Jump, Crouch, Focus, Camera, Quit };
    struct Action {
        double seconds = 0.0;
        Kind kind = Kind::Quit;
        std::string op;
        std::optional<int32_t> arg;
        float x = 0.0f;
        float y = 0.0f;
        bool on = false;
    };

    static Script load(const std::filesystem::path& file);
    static Script parse(const std::string& text, const std::string& label);

    const std::vector<Action>& actions() const { return actions_; }

    // Feeds every action due by `appSeconds` that was not fed yet.
    void feed(Engine& engine, double appSeconds);

private:
    std::vector<Action> actions_;
    size_t next_ = 0;
};

}  // namespace mf
