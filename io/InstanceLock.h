#pragma once
// The data folder's instance lock: held by the one instance that works on
// the files, so that a second one never overwrites them.
//
// The lock is an advisory lock on a descriptor of the folder itself: taking
// it writes nothing, so it holds on a full disk and in a folder that cannot
// be written, and the system drops it when the process ends however it
// ends, so that no lock is ever stale. The file "Instance.lock" beside it
// is locked as well: it keeps out the runs of earlier versions, which
// locked that file, and it is the lock in a folder that may be written but
// not read, which cannot be opened for a lock of its own. It names the
// holder (process number, program, host) for whoever looks.
#include <string>

class InstanceLock {
public:
    enum class Outcome {
        Held,  // this instance holds the folder
        Busy,  // a live instance holds it
        None,  // neither the folder nor its lock file can be locked (no such folder, a file system without locks): nobody is kept out
    };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the folder, without waiting. A lock file that no
    // live instance holds (left by a crash, a directory, a link, one of
    // another user's) is taken over or removed, never read.
    Outcome Take(const std::string& folder);
    // Removes the lock file and lets the folder go; nothing when not held.
    void Release();
    bool Held() const { return folder_ >= 0 || file_ >= 0; }

    static inline const char* const kFileName = "Instance.lock";

private:
    int folder_ = -1;  // the locked descriptor of the folder, or -1
    int file_ = -1;    // the locked lock file of this instance, or -1
    std::string path_;
};
