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

// Whether a live run of an earlier version holds the lock file: those
// locked the file itself while they ran. Only a regular file can be one.
bool heldByEarlierRun(const std::string& path) {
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
}  // namespace

InstanceLock::Outcome InstanceLock::Take(const std::string& folder) {
    Release();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Outcome::None;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Outcome::Busy : Outcome::None;
    }
    const std::string path = folder + "/" + kFileName;
    if (heldByEarlierRun(path)) {
        ::close(fd);
        return Outcome::Busy;
    }
    folder_ = fd;
    removeStale(path);
    // The owner's text is for information: on a full disk the file stays
    // empty or is not made at all, and the folder is held all the same.
    file_ = openNoFollow(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (file_ >= 0) {
        path_ = path;
        ::flock(file_, LOCK_EX | LOCK_NB);
        writeAll(file_, owner());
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
