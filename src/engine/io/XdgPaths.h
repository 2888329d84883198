#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace mf {

// Where the game keeps its files by default, after the XDG base-directory rules: a variable
// that is unset, empty or not an absolute path counts as absent.
class XdgPaths {
public:
    // Looks up one environment variable; nullopt when it is unset.
    using Environment = std::function<std::optional<std::string>(const std::string&)>;
    // The account's home folder from the user database, for when $HOME is not usable.
    using AccountHome = std::function<std::optional<std::string>()>;

    // The running process's environment and account.
    XdgPaths();
    explicit XdgPaths(Environment environment, AccountHome accountHome = {});

    // $XDG_DATA_HOME/mirefang, else ~/.local/share/mirefang.
    std::filesystem::path dataDir() const;
    // dataDir()/prefs.json
    std::filesystem::path prefsFile() const;
    // $XDG_STATE_HOME/mirefang/analytics.jsonl, else ~/.local/state/mirefang/analytics.jsonl.
    std::filesystem::path analyticsFile() const;
    // $XDG_CONFIG_HOME/mirefang/settings.json, else ~/.config/mirefang/settings.json.
    std::filesystem::path settingsFile() const;
    // $XDG_PICTURES_DIR, else dataDir(): where screenshots go.
    std::filesystem::path picturesDir() const;

private:
    std::optional<std::filesystem::path> absolute(const std::string& variable) const;
    // $HOME/<fallback> (or the account's home), or the XDG variable when it is usable.
    // Throws std::runtime_error when none is.
    std::filesystem::path base(const std::string& variable, const std::filesystem::path& fallback) const;

    Environment environment_;
    AccountHome accountHome_;
};

}  // namespace mf
