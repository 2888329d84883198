#include "engine/io/KeptFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/io/UtcTime.h"

namespace mf {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void fail(const std::string& what, const fs::path& file) {
    throw std::system_error(errno, std::generic_category(), what + " " + file.string());
}

// Closes the descriptor on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

Descriptor openOrFail(const fs::path& file, int flags, const char* what) {
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) fail(what, file);
    return Descriptor(fd);
}

// The whole file, or nothing when there is none; other trouble throws std::system_error.
std::optional<std::string> readFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("cannot open", file);
    }
    const Descriptor in(fd);
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(in.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("cannot read", file);
        }
        if (got == 0) return text;
        text.append(chunk, static_cast<size_t>(got));
    }
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Temporary file in the same folder, flushed to the disk, renamed over the target, and
// the folder flushed so the rename itself survives a power cut.
void writeAtomically(const fs::path& target, const std::string& text) {
    fs::path temporary = target;
    temporary += ".tmp";
    try {
        const Descriptor out = openOrFail(temporary, O_WRONLY | O_CREAT | O_TRUNC, "cannot create");
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t put = ::write(out.get(), text.data() + done, text.size() - done);
            if (put < 0) {
                if (errno == EINTR) continue;
                fail("cannot write", temporary);
            }
            done += static_cast<size_t>(put);
        }
        if (::fsync(out.get()) != 0) fail("cannot flush", temporary);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        errno = error;
        fail("cannot replace", target);
    }
    const Descriptor folder = openOrFail(folderOf(target), O_RDONLY | O_DIRECTORY, "cannot open folder");
    if (::fsync(folder.get()) != 0) fail("cannot flush folder", folderOf(target));
}

// `<file>.corrupt-<UTC time>`, with a counter when that name is taken.
fs::path asideName(const fs::path& file) {
    fs::path base = file;
    base += ".corrupt-" + utcCompact(std::chrono::system_clock::now());
    fs::path name = base;
    for (int n = 2; fs::exists(fs::symlink_status(name)); ++n) {
        name = base;
        name += "-" + std::to_string(n);
    }
    return name;
}

}  // namespace

KeptFile::KeptFile(fs::path file, std::string what, std::ostream& warnings)
    : file_(std::move(file)), what_(std::move(what)), warnings_(warnings) {}

fs::path KeptFile::backupPath() const {
    fs::path backup = file_;
    backup += ".bak";
    return backup;
}

bool KeptFile::open(const Read& read, const std::function<void()>& reset) {
    std::error_code error;
    fs::create_directories(folderOf(file_), error);
    if (error) {
        warnOnce("cannot create the " + what_ + " folder " + folderOf(file_).string() + " (" +
                 error.message() + "); keeping " + what_ + " in memory only");
        writeFailed_ = true;
        return false;  // no folder, so no file to read either
    }
    try {
        std::optional<std::string> text = readFile(file_);
        if (!text) return false;  // a first launch
        read(*text);
        current_ = std::move(text);
        return false;
    } catch (const std::exception& problem) {
        return recover(problem.what(), read, reset);
    }
}

// The file at file_ cannot be used: keep it for the player under another name and carry
// on from the last good file, or from nothing.
bool KeptFile::recover(const std::string& problem, const Read& read, const std::function<void()>& reset) {
    reset();
    const fs::path aside = asideName(file_);
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        const int error = errno;
        offDisk_ = true;
        warnings_ << "mirefang: " << what_ << " file " << file_.string() << " is unusable (" << problem
                  << ") and cannot be moved to " << aside.string() << " ("
                  << std::generic_category().message(error)
                  << "); starting with no saved values, kept in memory only\n";
        return false;
    }
    std::string from = "no saved values";
    bool restored = false;
    try {
        const std::optional<std::string> backup = readFile(backupPath());
        if (backup) {
            read(*backup);
            from = "the backup " + backupPath().string();
            restored = true;
        }
    } catch (const std::exception& backupProblem) {
        reset();
        from = "no saved values (the backup " + backupPath().string() +
               " is unusable too: " + backupProblem.what() + ")";
    }
    warnings_ << "mirefang: " << what_ << " file " << file_.string() << " is unusable (" << problem
              << "); moved it to " << aside.string() << ", starting from " << from << "\n";
    return restored;
}

void KeptFile::save(std::string text) {
    if (offDisk_) return;
    try {
        if (current_) writeAtomically(backupPath(), *current_);
        writeAtomically(file_, text);
        current_ = std::move(text);
        writeFailed_ = false;
    } catch (const std::exception& error) {
        writeFailed_ = true;
        warnOnce("cannot save " + what_ + " (" + error.what() + "); keeping them in memory only");
    }
}

void KeptFile::warnOnce(const std::string& message) {
    if (warnedWrite_) return;
    warnedWrite_ = true;
    warnings_ << "mirefang: " << message << "\n";
}

}  // namespace mf
