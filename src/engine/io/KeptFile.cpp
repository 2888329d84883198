#include "engine/io/KeptFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/io/Descriptor.h"
#include "engine/io/InputFile.h"
#include "engine/io/UtcTime.h"

namespace mf {
namespace fs = std::filesystem;
namespace {

// Room after the file's name for the longest name made beside it
// (`.bak.tmp-<pid>-<n>`, `.corrupt-<UTC time>-<n>`).
constexpr size_t kSuffixRoom = 40;

[[noreturn]] void fail(const std::string& what, const fs::path& file) {
    throw std::system_error(errno, std::generic_category(), what + " " + file.string());
}

Descriptor openOrFail(const fs::path& file, int flags, const char* what) {
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) fail(what, file);
    return Descriptor(fd);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

// A new file beside the target that nobody else can have made or pointed anywhere:
// created exclusively, never through a link, under a name of this process.
int createTemporary(const fs::path& target, fs::path& name) {
    static unsigned counter = 0;
    for (;;) {
        name = withSuffix(target, ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) fail("cannot create", name);
    }
}

// Temporary file in the same folder, flushed to the disk, renamed over the target, and
// the folder flushed so the rename itself survives a power cut.
void writeAtomically(const fs::path& target, const std::string& text) {
    fs::path temporary;
    const Descriptor out(createTemporary(target, temporary));
    try {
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
        if (::rename(temporary.c_str(), target.c_str()) != 0) fail("cannot replace", target);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    const Descriptor folder = openOrFail(folderOf(target), O_RDONLY | O_DIRECTORY, "cannot open folder");
    if (::fsync(folder.get()) != 0) fail("cannot flush folder", folderOf(target));
}

// `<file>.corrupt-<UTC time>`, with a counter when that name is taken.
fs::path asideName(const fs::path& file) {
    const fs::path base = withSuffix(file, ".corrupt-" + utcCompact(std::chrono::system_clock::now()));
    fs::path name = base;
    std::error_code error;
    for (int n = 2; fs::exists(fs::symlink_status(name, error)); ++n)
        name = withSuffix(base, "-" + std::to_string(n));
    return name;
}

// The file name must leave room for the names made beside it, or saving fails half-way.
void checkName(const fs::path& file, const std::string& what) {
    const std::string name = file.filename().string();
    long nameMax = ::pathconf(folderOf(file).c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    if (name.size() + kSuffixRoom > static_cast<size_t>(nameMax)) {
        throw KeptPathError(what + " file name " + excerpt(name) + " is too long (" +
                            std::to_string(name.size()) + " bytes; its folder takes names of at most " +
                            std::to_string(nameMax - static_cast<long>(kSuffixRoom)) + " bytes here)");
    }
    if (file.string().size() + kSuffixRoom >= PATH_MAX)
        throw KeptPathError(what + " path " + excerpt(file.string()) + " is too long");
}

}  // namespace

KeptFile::KeptFile(fs::path file, std::string what, std::ostream& warnings)
    : file_(std::move(file)), what_(std::move(what)), warnings_(warnings) {
    checkName(file_, what_);
}

KeptFile::~KeptFile() {
    if (lock_ >= 0) ::close(lock_);
}

fs::path KeptFile::backupPath() const {
    return withSuffix(file_, ".bak");
}

fs::path KeptFile::lockPath() const {
    return withSuffix(file_, ".lock");
}

// Whether this game may write the file: false while another game holds it.
bool KeptFile::lock() {
    lock_ = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lock_ < 0) return true;  // an unwritable folder: the saves will say so
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) return true;
    const bool taken = errno == EWOULDBLOCK;
    ::close(lock_);
    lock_ = -1;
    return !taken;
}

// Temporaries a killed game left behind; only the lock holder writes them, so none is live.
void KeptFile::removeStaleTemporaries() const {
    const std::string name = file_.filename().string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(file_), error)) {
        const std::string other = entry.path().filename().string();
        if (other.rfind(name + ".tmp", 0) == 0 || other.rfind(name + ".bak.tmp", 0) == 0) {
            std::error_code ignored;
            if (!entry.is_directory(ignored)) ::unlink(entry.path().c_str());
        }
    }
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
    if (!lock()) {
        offDisk_ = true;
        warnOnce(what_ + " file " + file_.string() + " is in use by another game; this one keeps its " +
                 what_ + " in memory only");
    } else {
        removeStaleTemporaries();
    }
    try {
        std::optional<std::string> text = InputFile::readIfPresent(file_, kMaxBytes);
        if (!text) return false;  // a first launch
        const std::string dropped = read(*text);
        if (dropped.empty()) {
            current_ = std::move(text);
            return false;
        }
        return !offDisk_ && recover(dropped, true, read, reset);
    } catch (const InputFileError& problem) {
        using Kind = InputFileError::Kind;
        if (problem.kind() == Kind::NotRegular || problem.kind() == Kind::Unreadable) {
            // Whatever is there is not ours to move or replace.
            offDisk_ = true;
            reset();
            warnings_ << "mirefang: " << what_ << " file " << problem.what()
                      << "; starting with no saved values, kept in memory only\n";
            return false;
        }
        return !offDisk_ && recover(problem.what(), false, read, reset);
    } catch (const std::exception& problem) {
        if (offDisk_) {
            reset();
            return false;
        }
        return recover(problem.what(), false, read, reset);
    }
}

// The file at file_ cannot be used as it is: keep it for the player under another name and
// carry on from its good part, else from the last good file, or from nothing.
bool KeptFile::recover(const std::string& problem, bool keptPart, const Read& read,
                       const std::function<void()>& reset) {
    if (!keptPart) reset();
    const fs::path aside = asideName(file_);
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        const int error = errno;
        offDisk_ = true;
        warnings_ << "mirefang: " << what_ << " file " << file_.string() << " is unusable (" << problem
                  << ") and cannot be moved to " << aside.string() << " ("
                  << std::generic_category().message(error) << "); starting with "
                  << (keptPart ? "its other values" : "no saved values") << ", kept in memory only\n";
        return false;
    }
    std::string from = "its other values";
    bool restored = keptPart;
    if (!keptPart) {
        from = "no saved values";
        try {
            const std::optional<std::string> backup = InputFile::readIfPresent(backupPath(), kMaxBytes);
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
