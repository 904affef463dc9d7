#include "panels/TapeFile.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <vector>

#include "io/DataFiles.h"

namespace TapeFile {
void AppendLine(QByteArray& out, QByteArrayView keystroke, QByteArrayView display) {
    out.append(keystroke).append('\t').append(display).append('\n');
}

namespace {
// A cut before a byte that starts a character splits a UTF-8 text into two
// UTF-8 texts, and a text that is not UTF-8 into two of which one is not.
// The cut lies within the last four bytes, since no character is longer.
qsizetype CharacterCut(const char* data, qsizetype size) {
    for (qsizetype i = size - 1; i >= 0 && i >= size - 4; --i)
        if ((static_cast<unsigned char>(data[i]) & 0xC0) != 0x80) return i;
    return size;
}

// The starts of the last lines seen, in a ring.
class LineStarts {
public:
    explicit LineStarts(qsizetype kept) : ring_(static_cast<std::size_t>(kept)) {}
    void Add(qint64 start) { ring_[static_cast<std::size_t>(count_++ % Size())] = start; }
    void DropLast() { --count_; }
    qint64 count() const { return count_; }
    // The start of line n, one of the last Size() lines.
    qint64 At(qint64 n) const { return ring_[static_cast<std::size_t>(n % Size())]; }

private:
    qint64 Size() const { return static_cast<qint64>(ring_.size()); }
    std::vector<qint64> ring_;
    qint64 count_ = 0;
};
}  // namespace

Tail ReadLastLines(const QString& path, qsizetype maxLines, qint64 maxBytes) {
    Tail tail;
    QFile file;
    switch (DataFiles::OpenRegular(file, path)) {
    case DataFiles::Opened::Regular: break;
    case DataFiles::Opened::Unreadable: tail.outcome = Tail::CannotRead; return tail;
    case DataFiles::Opened::NotRegular: tail.outcome = Tail::NotRegular; return tail;
    }
    // First pass: check the text and find where the last lines start. One
    // more start than lines kept, for the start after the last line end.
    LineStarts starts(maxLines + 1);
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qsizetype carried = 0;  // the start of a character cut off by the chunk's end
    qint64 offset = 0;      // of the buffer's first byte in the file
    qint64 size = 0;
    starts.Add(0);
    for (;;) {
        const qint64 got = file.read(buffer.data() + carried, kChunk - carried);
        if (got < 0) {
            tail.outcome = Tail::CannotRead;
            return tail;
        }
        const qsizetype filled = carried + got;
        for (const char* p = buffer.constData() + carried; (p = static_cast<const char*>(
                 std::memchr(p, '\n', static_cast<std::size_t>(buffer.constData() + filled - p))));)
            starts.Add(offset + (++p - buffer.constData()));
        const qsizetype cut = got == 0 ? filled : CharacterCut(buffer.constData(), filled);
        if (!QByteArrayView(buffer.constData(), cut).isValidUtf8()) {
            tail.outcome = Tail::NotUtf8;
            return tail;
        }
        size = offset + filled;
        if (got == 0) break;
        std::memmove(buffer.data(), buffer.constData() + cut, static_cast<std::size_t>(filled - cut));
        carried = filled - cut;
        offset += cut;
    }
    if (starts.At(starts.count() - 1) == size) starts.DropLast();  // no line after the last line end
    // Second pass: read from the first line kept.
    const qint64 first = std::max<qint64>(0, starts.count() - maxLines);
    tail.whole = first == 0;
    const qint64 from = starts.count() > 0 ? starts.At(first) : 0;
    if (size - from > maxBytes) {
        tail.outcome = Tail::TooLarge;
        return tail;
    }
    if (!file.seek(from)) {
        tail.outcome = Tail::CannotRead;
        return tail;
    }
    tail.text = file.readAll();
    if (file.error() != QFileDevice::NoError) tail.outcome = Tail::CannotRead;
    return tail;
}
}  // namespace TapeFile
