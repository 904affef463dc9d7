/*
 * Takes a file's stamp from one stat call, with its times in nanoseconds, and judges by the clock
 * whether the content time is old enough.
 */
#include "panels/FileStamp.h"

#include <QDateTime>
#include <QFile>
#include <sys/stat.h>

namespace {
// 3 s and 5 ns give 3000000005.
long long Ns(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }
}  // namespace

std::optional<FileStamp> FileStamp::Of(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    FileStamp s;
    s.device = static_cast<unsigned long long>(st.st_dev);
    s.inode = static_cast<unsigned long long>(st.st_ino);
    s.size = static_cast<long long>(st.st_size);
#ifdef __APPLE__
    s.modifiedNs = Ns(st.st_mtimespec);
    s.changedNs = Ns(st.st_ctimespec);
#else
    s.modifiedNs = Ns(st.st_mtim);
    s.changedNs = Ns(st.st_ctim);
#endif
    return s;
}

bool FileStamp::Settled() const {
    constexpr long long kCoarsestNs = 2'000'000'000LL;
    const long long nowNs = QDateTime::currentMSecsSinceEpoch() * 1'000'000LL;
    // At clock time 10 s, 7.9 s is settled; 8 s is not.
    return modifiedNs < nowNs - kCoarsestNs;
}
