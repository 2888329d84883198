/*
 * Turns a path written in content into a file path under the content folder, or into a reason for
 * refusing it. The cheap checks on the text come first, then links are resolved and the results
 * compared. Resolved paths sit in a process-wide cache shared between threads.
 */
#include "ContentPath.h"

#include <map>
#include <mutex>

namespace mf {

namespace fs = std::filesystem;

std::optional<fs::path> ContentPath::resolve(const fs::path& contentDir, const std::string& relative,
                                             std::string& why) {
    fs::path path(relative);
    if (relative.empty()) {
        why = "an empty path";
        return std::nullopt;
    }
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        why = "path \"" + relative + "\" is absolute; content paths are relative to the content folder";
        return std::nullopt;
    }
    // A ".." part is refused wherever it stands, so "a/../b" fails although it would stay inside.
    for (const auto& part : path) {
        if (part == "..") {
            why = "path \"" + relative + "\" leaves the content folder";
            return std::nullopt;
        }
    }
    std::error_code error;
    fs::path root = canonical(contentDir, error);
    fs::path full = canonical(contentDir / path, error);
    if (error) {
        why = "path \"" + relative + "\" cannot be resolved: " + error.message();
        return std::nullopt;
    }
    // Compares whole path parts, not characters, so a sibling "content2" does not pass as being
    // inside "content".
    auto [rootEnd, fullPos] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) {
        why = "path \"" + relative + "\" leads outside the content folder";
        return std::nullopt;
    }
    return contentDir / path;
}

fs::path ContentPath::canonical(const fs::path& path, std::error_code& error) {
    // Scenes are also built on the loading thread.
    static std::mutex guard;
    static std::map<fs::path, fs::path> known;
    {
        std::lock_guard<std::mutex> lock(guard);
        auto found = known.find(path);
        if (found != known.end()) {
            error.clear();
            return found->second;
        }
    }
    // Resolved outside the lock, so a slow disk does not hold up other threads. Two may resolve
    // the same path at once; emplace then keeps the first entry. Failures are not stored and are
    // tried again.
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return resolved;
    std::lock_guard<std::mutex> lock(guard);
    known.emplace(path, resolved);
    return resolved;
}

bool ContentPath::plainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace mf
