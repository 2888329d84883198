/*
 * Works out the default file locations from two injected lookups, one for environment variables
 * and one for the account's home. Each path is computed afresh on every call, and nothing here
 * creates a folder.
 */
#include "engine/io/XdgPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace mf {
namespace fs = std::filesystem;

XdgPaths::XdgPaths()
    : XdgPaths(
          [](const std::string& variable) -> std::optional<std::string> {
              const char* value = std::getenv(variable.c_str());
              if (value == nullptr) return std::nullopt;
              return std::string(value);
          },
          []() -> std::optional<std::string> {
              // The record belongs to the C library and a later lookup may overwrite it, so the
              // folder is copied into a string at once.
              const passwd* account = ::getpwuid(::getuid());
              if (account == nullptr || account->pw_dir == nullptr) return std::nullopt;
              return std::string(account->pw_dir);
          }) {}

XdgPaths::XdgPaths(Environment environment, AccountHome accountHome)
    : environment_(std::move(environment)), accountHome_(std::move(accountHome)) {}

std::optional<fs::path> XdgPaths::absolute(const std::string& variable) const {
    const std::optional<std::string> value = environment_(variable);
    if (!value || value->empty()) return std::nullopt;
    const fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// The fallback is appended only to a home folder, never to the variable's own path:
// XDG_DATA_HOME=/data gives /data, while HOME=/home/u alone gives /home/u/.local/share.
fs::path XdgPaths::base(const std::string& variable, const fs::path& fallback) const {
    if (auto path = absolute(variable)) return *path;
    if (auto home = absolute("HOME")) return *home / fallback;
    // The account lookup may be left out at construction, and calling an empty std::function would
    // throw std::bad_function_call.
    if (accountHome_) {
        const std::optional<std::string> account = accountHome_();
        if (account && fs::path(*account).is_absolute()) return fs::path(*account) / fallback;
    }
    throw std::runtime_error("cannot tell where to keep the game's files: neither $" + variable +
                             " nor $HOME is an absolute path, and the account has no home folder");
}

fs::path XdgPaths::dataDir() const {
    return base("XDG_DATA_HOME", ".local/share") / "mirefang";
}

fs::path XdgPaths::prefsFile() const {
    return dataDir() / "prefs.json";
}

fs::path XdgPaths::analyticsFile() const {
    return base("XDG_STATE_HOME", ".local/state") / "mirefang" / "analytics.jsonl";
}

fs::path XdgPaths::settingsFile() const {
    return base("XDG_CONFIG_HOME", ".config") / "mirefang" / "settings.json";
}

fs::path XdgPaths::picturesDir() const {
    // Skips base() so that an absent variable leads to the game's data folder, not to a folder
    // under home.
    if (auto pictures = absolute("XDG_PICTURES_DIR")) return *pictures;
    return dataDir();
}

}  // namespace mf
