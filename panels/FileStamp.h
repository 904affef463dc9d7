#pragma once
// What tells one state of a file from another without reading it: which
// file it is (device and inode), its size, and the times of its last change
// of content and of any change at all. A file deleted, replaced, edited or
// touched since shows another stamp.
#include <QString>
#include <optional>

struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = 0;
    long long modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;

    // Nothing when there is no file at the path (or it cannot be looked at).
    static std::optional<FileStamp> Of(const QString& path);

    // Whether a change from now on shows in the stamp. File systems keep
    // times coarsely (some to 2 s): a file changed within that time may be
    // changed again, to the same size, without its time telling.
    bool Settled() const;
};
