#pragma once

#include <filesystem>

namespace mf {

// A fresh folder under $TMPDIR (else /tmp), removed with everything in it when this ends:
// where a run keeps files nobody is meant to keep.
class ScratchFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace mf
