#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace mf {

// One small file of the player's kept safe on disk: every save reaches the disk before it
// returns, atomically, with the previous good file kept as `<file>.bak`; a file that cannot
// be read is moved aside to `<file>.corrupt-<UTC time>` and its owner starts from the backup,
// or afresh. Trouble with the disk costs one warning, never the game. `what` names the file
// in warnings ("prefs", "settings").
class KeptFile {
public:
    // Takes a file's text into its owner; throws std::exception naming what is wrong.
    using Read = std::function<void(const std::string& text)>;

    KeptFile(std::filesystem::path file, std::string what, std::ostream& warnings);

    // Reads the file (or its backup, after moving a bad file aside) through `read`; `reset`
    // empties the owner when neither can be used. True when the values came from the backup
    // and should be saved back in place.
    bool open(const Read& read, const std::function<void()>& reset);
    // Saves `text`, the previous good text becoming the backup.
    void save(std::string text);

    const std::filesystem::path& path() const { return file_; }
    std::filesystem::path backupPath() const;
    // Whether what is in memory is what is on disk (false while running on memory alone).
    bool onDisk() const { return !offDisk_ && !writeFailed_; }

private:
    bool recover(const std::string& problem, const Read& read, const std::function<void()>& reset);
    void warnOnce(const std::string& message);

    std::filesystem::path file_;
    std::string what_;
    std::ostream& warnings_;
    // The text of the good file now at file_, kept to become the backup at the next save.
    std::optional<std::string> current_;
    // Set when a broken file could not be moved aside: writing would destroy it.
    bool offDisk_ = false;
    bool writeFailed_ = false;
    bool warnedWrite_ = false;
};

}  // namespace mf
