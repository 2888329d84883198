#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/core/InputRecord.h"

namespace mf {

// --record PATH: the run's inputs as a script that replays it headless. It starts with what
// the run started from (prefs, level, crocodile), lists every frame when they are not the
// fixed default ones, and closes with the time the run ended.
class Recording final : public InputRecord {
public:
    struct Start {
        std::map<std::string, int32_t> prefs;
        std::optional<int32_t> level;
        std::optional<int32_t> crocodile;
    };

    // Throws UsageError when the file cannot be written.
    Recording(const std::filesystem::path& file, bool listFrames, const Start& start);
    ~Recording() override;
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    void frame(double appSeconds) override;
    void action(const std::string& line) override;
    // Writes the `end` line; later calls do nothing.
    void finish();

private:
    void write(const std::string& line);

    std::filesystem::path file_;
    std::ofstream out_;
    bool listFrames_;
    bool finished_ = false;
    std::optional<double> frame_;
};

}  // namespace mf
