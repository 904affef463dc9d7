#include "panels/TapeFile.h"

#include <QFile>
#include <algorithm>
#include <string.h>  // memrchr

#include "io/DataFiles.h"

namespace TapeFile {
void AppendLine(QByteArray& out, QByteArrayView keystroke, QByteArrayView display) {
    out.append(keystroke).append('\t').append(display).append('\n');
}

Tail ReadLastLines(const QString& path, qsizetype maxLines, qint64 maxLineBytes, qint64 maxBytes) {
    Tail tail;
    QFile file;
    switch (DataFiles::OpenRegular(file, path)) {
    case DataFiles::Opened::Regular: break;
    case DataFiles::Opened::Unreadable: tail.outcome = Tail::CannotRead; return tail;
    case DataFiles::Opened::NotRegular: tail.outcome = Tail::NotRegular; return tail;
    }
    // First pass, from the end backwards: where the lines kept start, each
    // checked for its length. The pieces grow, so that a long file takes
    // few reads and a damaged end is found after a small one.
    qint64 piece = 1 << 16;
    QByteArray buffer;
    const qint64 size = file.size();
    qint64 pos = size;      // the file's bytes from here on are read
    qint64 lineEnd = size;  // the end of the line being measured, its line end not counted
    qint64 from = -1;       // where the lines kept start, once known
    qsizetype lines = 0;
    while (from < 0) {
        if (pos == 0) {  // the file's first line is kept too
            from = 0;
            break;
        }
        const qint64 n = std::min(piece, pos);
        piece = std::min<qint64>(piece * 2, 1 << 20);
        pos -= n;
        buffer.resize(static_cast<qsizetype>(n));
        if (!file.seek(pos) || file.read(buffer.data(), n) != n) {
            tail.outcome = Tail::CannotRead;
            return tail;
        }
        qint64 searchEnd = n;
        if (pos + n == size && buffer.endsWith('\n')) {
            // The line end after the last line opens no further line.
            --searchEnd;
            --lineEnd;
        }
        for (;;) {
            const void* hit =
                searchEnd > 0 ? ::memrchr(buffer.constData(), '\n', static_cast<std::size_t>(searchEnd)) : nullptr;
            const qint64 at = hit ? pos + (static_cast<const char*>(hit) - buffer.constData()) : -1;
            // The line holds at least the bytes from here to its end.
            if (lineEnd - (hit ? at + 1 : pos) > maxLineBytes) {
                tail.outcome = Tail::LineTooLong;
                return tail;
            }
            if (!hit) break;
            if (++lines == maxLines) {
                from = at + 1;
                break;
            }
            lineEnd = at;
            searchEnd = at - pos;
        }
        if (size - std::max(from, pos) > maxBytes) {
            tail.outcome = Tail::TooLarge;
            return tail;
        }
    }
    tail.whole = from == 0;
    // Second pass: the lines kept, in one piece.
    tail.text.resize(static_cast<qsizetype>(size - from));
    if (!file.seek(from) || file.read(tail.text.data(), size - from) != size - from) {
        tail.text.clear();
        tail.outcome = Tail::CannotRead;
        return tail;
    }
    if (!QByteArrayView(tail.text).isValidUtf8()) {
        tail.text.clear();
        tail.outcome = Tail::NotUtf8;
    }
    return tail;
}
}  // namespace TapeFile
