#include "io/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int openNoFollow(const std::string& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Whether a live run holds the lock file, one of this version or of an
// earlier one, when this user may not open it for writing. Only a regular
// file can be one.
bool heldByLiveRun(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = openNoFollow(path, O_RDONLY);
    if (fd < 0) return false;  // nobody this user can see holds it
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Removing a name needs only the folder: the file itself may belong to
// another user, be a directory or a link to nowhere. A directory that holds
// anything is left alone; it keeps nobody out either.
void removeStale(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string owner() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return std::to_string(::getpid()) + "\nNorvik-QX9\n" + host + "\n";
}

// Locks the lock file, made anew or taken over from a run that is gone:
// Held with its descriptor in fd, Busy when a live instance holds it, None
// when no file can be made or locked here (a folder that may not be
// written, a file system without locks).
InstanceLock::Outcome lockFile(const std::string& path, int& fd) {
    using Outcome = InstanceLock::Outcome;
    fd = -1;
    constexpr int kTries = 8;  // each a run that let go, or a leftover removed, meanwhile
    for (int tries = 0; tries < kTries; ++tries) {
        fd = openNoFollow(path, O_RDWR | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno != EEXIST) return Outcome::None;
        struct stat st {};
        // Only a regular file is opened: opening a device does something,
        // and nothing else can be a lock.
        if (fd < 0 && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fd = openNoFollow(path, O_RDWR);
        if (fd < 0) {
            // Not one this user may open (another user's, read-only), a
            // link, a folder, a FIFO: in the way, unless a run holds it.
            if (heldByLiveRun(path)) return Outcome::Busy;
            removeStale(path);
            continue;
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = S_ISREG(st.st_mode) && errno == EWOULDBLOCK;
            ::close(fd);
            fd = -1;
            if (!S_ISREG(st.st_mode)) continue;  // put in place between the look and the open
            return busy ? Outcome::Busy : Outcome::None;
        }
        // A holder removes its file before it lets go: a file locked only
        // after that is no longer the one of that name, and keeps nobody out.
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino)
            return Outcome::Held;
        ::close(fd);
        fd = -1;
    }
    return Outcome::None;
}
}  // namespace

InstanceLock::Outcome InstanceLock::Take(const std::string& folder) {
    Release();
    // A folder that may be written but not read cannot be opened for its
    // lock: there the lock file alone keeps a second instance out, and it
    // is locked in every folder, so that the two ways meet.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        if (busy) return Outcome::Busy;
        fd = -1;
    }
    const std::string path = folder + "/" + kFileName;
    int file = -1;
    const Outcome filed = lockFile(path, file);
    // A held folder needs no file: on a full disk or in a folder that
    // cannot be written there is none.
    if (filed == Outcome::Busy || (filed == Outcome::None && fd < 0)) {
        if (fd >= 0) ::close(fd);
        return filed;
    }
    folder_ = fd;
    file_ = file;
    if (file_ >= 0) {
        path_ = path;
        // The owner's text is for information: on a full disk the file
        // stays empty, and the lock holds all the same.
        if (::ftruncate(file_, 0) == 0) writeAll(file_, owner());
    }
    return Outcome::Held;
}

void InstanceLock::Release() {
    // The file goes while the folder is still held, so that it is never
    // another instance's file that is removed.
    if (file_ >= 0) {
        ::unlink(path_.c_str());
        ::close(file_);
        file_ = -1;
    }
    if (folder_ >= 0) {
        ::close(folder_);
        folder_ = -1;
    }
}
