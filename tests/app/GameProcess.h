#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mf {

// One launch of the real game binary, with its home and XDG folders inside `home` so it
// never touches the player's own files.
struct GameRun {
    int exitCode = -1;  // -1 when it did not exit by itself
    std::string out;
    std::string err;

    std::vector<std::string> outLines() const;
    std::vector<std::string> errLines() const;
};

// `settings`: "NAME=value" lines that replace the environment's default of that name, or add to it.
GameRun runGame(const std::filesystem::path& home, const std::vector<std::string>& arguments,
                const std::vector<std::string>& settings = {});

}  // namespace mf
