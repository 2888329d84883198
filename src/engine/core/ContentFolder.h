#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mf {

// No complete content folder where the game looked; the message is one line naming them.
class ContentFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finds the game's content at run time, so that a moved or packaged install works: a
// folder named on the command line or in $MIREFANG_DATA is the only one tried (a wrong
// choice is reported, never papered over); otherwise the folders near the executable.
class ContentFolder {
public:
    struct Search {
        std::optional<std::filesystem::path> chosen;  // --data
        std::optional<std::string> environment;       // $MIREFANG_DATA
        std::filesystem::path executable;             // the running binary
        std::vector<std::string> scenes;              // the scenes the game opens
    };

    // The folders tried, in order.
    static std::vector<std::filesystem::path> candidates(const Search& search);
    // What `folder` lacks to be a content folder, or nothing when it is complete.
    static std::optional<std::string> missing(const std::filesystem::path& folder,
                                              const std::vector<std::string>& scenes);
    // The first complete candidate; throws ContentFolderError naming every folder tried.
    static std::filesystem::path find(const Search& search);
    // The running process's binary: /proc/self/exe, else (no /proc, as in a bare chroot)
    // found from the name it was started by; empty when it cannot be told.
    static std::filesystem::path runningExecutable(const std::string& argv0);
    // The binary started as `argv0`: a path as it stands, a bare name searched in `path`
    // ($PATH); empty when not found.
    static std::filesystem::path executableNamed(const std::string& argv0,
                                                 const std::optional<std::string>& path);
};

}  // namespace mf
