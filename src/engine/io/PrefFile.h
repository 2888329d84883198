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
// moved aside and the store starts from the backup. The disk is never read after opening:
// every write goes through us. Trouble with the disk costs a warning, never the game.
class PrefFile : public PrefStore {
public:
    using Values = std::map<std::string, int32_t>;

    explicit PrefFile(std::filesystem::path file, std::ostream& warnings = std::cerr);

    int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, int32_t value) override;
    bool hasKey(const std::string& key) const override;

    const std::filesystem::path& path() const { return kept_.path(); }
    std::filesystem::path backupPath() const { return kept_.backupPath(); }
    // Whether the values in memory are the ones on disk (false while running on memory alone).
    bool onDisk() const { return kept_.onDisk(); }

    // The file's text as values; throws PrefFormatError naming what is wrong.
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
