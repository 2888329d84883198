/*
 * Picks the folder the game reads its content from. The executable is located first, through /proc
 * or the command name, and goes into a Search; find() then walks the candidates in order and takes
 * the first in which missing() finds no lack. Each rejected folder leaves its reason in the text
 * of the error.
 */
#include "engine/core/ContentFolder.h"

#include <algorithm>
#include <cstdlib>

namespace mf {

namespace fs = std::filesystem;

std::vector<fs::path> ContentFolder::candidates(const Search& search) {
    if (search.chosen) return {*search.chosen};
    if (search.environment && !search.environment->empty()) return {fs::path(*search.environment)};
    const fs::path bin = search.executable.parent_path();
    // An install (<prefix>/bin beside <prefix>/share), a folder unpacked as is, the build tree.
    return {bin / ".." / "share" / "mirefang" / "content", bin / "content", bin / ".." / "content"};
}

// Reports only the first lack found. The error_code overloads make an unreadable path count as
// absent instead of throwing.
std::optional<std::string> ContentFolder::missing(const fs::path& folder,
                                                  const std::vector<std::string>& scenes) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return "no such folder";
    if (!fs::is_regular_file(folder / "settings.json", error)) return "no settings.json";
    for (const char* part : {"animators", "models", "prefabs"}) {
        if (!fs::is_directory(folder / part, error)) return std::string("no ") + part + "/";
    }
    for (const std::string& scene : scenes) {
        const fs::path file = fs::path("scenes") / (scene + ".json");
        if (!fs::is_regular_file(folder / file, error)) return "no " + file.string();
    }
    return std::nullopt;
}

fs::path ContentFolder::find(const Search& search) {
    std::string tried;
    for (const fs::path& folder : candidates(search)) {
        const std::optional<std::string> lack = missing(folder, search.scenes);
        if (!lack) return fs::weakly_canonical(folder);
        tried += (tried.empty() ? "" : ", ") + folder.lexically_normal().string() + " (" + *lack + ")";
    }
    // The prefix names the source of the choice, tested in the same order as in candidates(), so
    // the two must change together.
    const char* where = search.chosen                                        ? "--data: "
                        : search.environment && !search.environment->empty() ? "$MIREFANG_DATA: "
                                                                             : "";
    throw ContentFolderError(std::string(where) + "no complete content folder; tried " + tried);
}

fs::path ContentFolder::runningExecutable(const std::string& argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    const char* path = std::getenv("PATH");
    return executableNamed(argv0, path ? std::optional<std::string>(path) : std::nullopt);
}

fs::path ContentFolder::executableNamed(const std::string& argv0, const std::optional<std::string>& path) {
    std::error_code error;
    if (argv0.empty()) return {};
    if (argv0.find('/') != std::string::npos) {
        const fs::path named = fs::weakly_canonical(fs::absolute(argv0, error), error);
        return error ? fs::path() : named;
    }
    // Walks the entries between colons. With "/usr/bin:/bin" (13 characters) the first turn takes
    // 0 to 8 and the second starts at 9; find() then gives npos, which min() cuts to 13, and start
    // becomes 14, ending the loop.
    size_t start = 0;
    while (path && start <= path->size()) {
        const size_t end = std::min(path->find(':', start), path->size());
        const fs::path folder = path->substr(start, end - start);
        start = end + 1;
        // Empty and relative entries would depend on the current directory, so they are passed
        // over.
        if (folder.empty() || !folder.is_absolute()) continue;
        if (fs::is_regular_file(folder / argv0, error)) return fs::weakly_canonical(folder / argv0, error);
    }
    return {};
}

}  // namespace mf
