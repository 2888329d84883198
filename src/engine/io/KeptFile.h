#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace mf {

// A path for a kept file that the game cannot work with at all (a name too long for its folder).
class KeptPathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One small file of the player's kept safe on disk: every save reaches the disk before it
// returns, atomically through a temporary made exclusively beside it, with the previous good
// file kept as `<file>.bak`; a file that cannot be read is moved aside to
// `<file>.corrupt-<UTC time>` and its owner starts from the backup, or afresh. Only a regular
// file is read, up to a size cap: a folder, FIFO or device at the path is never read, moved
// or replaced. An advisory lock on `<file>.lock` keeps a second game on the same file from
// writing it. Trouble with the disk costs one warning, never the game. `what` names the file
// in warnings ("prefs", "settings").
class KeptFile {
public:
    // The largest file read; anything bigger is set aside unread.
    static constexpr size_t kMaxBytes = size_t{1} << 20;

    // Takes a file's text into its owner and returns what it had to leave out (empty when
    // nothing): the file is then set aside but the owner keeps the rest. Throws
    // std::exception naming what is wrong when nothing of it can be used.
    using Read = std::function<std::string(const std::string& text)>;

    // Throws KeptPathError for a path that cannot be used.
    KeptFile(std::filesystem::path file, std::string what, std::ostream& warnings);
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    // Reads the file (or its backup, after moving a bad file aside) through `read`; `reset`
    // empties the owner when neither can be used. True when the values came from the backup,
    // or are the good part of a file set aside, and should be saved back in place.
    bool open(const Read& read, const std::function<void()>& reset);
    // Saves `text`, the previous good text becoming the backup.
    void save(std::string text);

    const std::filesystem::path& path() const { return file_; }
    std::filesystem::path backupPath() const;
    std::filesystem::path lockPath() const;
    // Whether what is in memory is what is on disk (false while running on memory alone).
    bool onDisk() const { return !offDisk_ && !writeFailed_; }

private:
    bool lock();
    void removeStaleTemporaries() const;
    // `keptPart`: the file is whole but some of it was left out; nothing sends us to the backup.
    bool recover(const std::string& problem, bool keptPart, const Read& read,
                 const std::function<void()>& reset);
    void warnOnce(const std::string& message);

    std::filesystem::path file_;
    std::string what_;
    std::ostream& warnings_;
    int lock_ = -1;
    // The text of the good file now at file_, kept to become the backup at the next save.
    std::optional<std::string> current_;
    // Set when writing would destroy what is there, or another game owns the file.
    bool offDisk_ = false;
    bool writeFailed_ = false;
    bool warnedWrite_ = false;
};

}  // namespace mf
