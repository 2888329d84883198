#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/io/KeptFile.h"
#include "platform/PrefStore.h"

namespace mf {

// A prefs file that does not hold a JSON object of 32-bit integers.
class PrefFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's saved integers in a small JSON file. Every set reaches the disk before it
// returns, atomically, with the previous good file kept as `<file>.bak`; a broken file is
// moved aside and the store starts from the backup, or from the good values of a file with
// some bad ones. The disk is never read after opening: every write goes through us, and a
// second game on the same file keeps its values in memory. Trouble with the disk costs a
// warning, never the game.
class PrefFile : public PrefStore {
public:
    using Values = std::map<std::string, int32_t>;
    // The largest prefs file read; anything bigger is set aside unread.
    static constexpr size_t kMaxBytes = KeptFile::kMaxBytes;

    // Throws KeptPathError for a path that cannot be used.
    explicit PrefFile(std::filesystem::path file, std::ostream& warnings = std::cerr);

    int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, int32_t value) override;
    bool hasKey(const std::string& key) const override;

    const std::filesystem::path& path() const { return kept_.path(); }
    std::filesystem::path backupPath() const { return kept_.backupPath(); }
    std::filesystem::path lockPath() const { return kept_.lockPath(); }
    // Whether the values in memory are the ones on disk (false while running on memory alone).
    bool onDisk() const { return kept_.onDisk(); }

    // A file's values with the keys whose value is not a 32-bit integer left out, and what
    // was wrong with those (empty when nothing was). Throws PrefFormatError when the text is
    // not a JSON object with each key once.
    struct Reading {
        Values values;
        std::string dropped;
    };
    static Reading read(const std::string& text);
    // Every value must be good: throws PrefFormatError for a dropped key too.
    static Values parse(const std::string& text);
    static std::string serialize(const Values& values);
    // The same as one line of JSON.
    static std::string serializeLine(const Values& values);

    const Values& values() const { return values_; }

private:
    void open();
    void write();

    KeptFile kept_;
    Values values_;
};

}  // namespace mf
