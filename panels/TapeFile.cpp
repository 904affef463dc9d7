#include "panels/TapeFile.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <string.h>  // memrchr
#include <vector>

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
    // Pieces read from the end backwards, the last piece first.
    constexpr qint64 kPiece = 1 << 16;
    std::vector<QByteArray> pieces;
    const qint64 size = file.size();
    qint64 pos = size;      // the file's bytes from here on are read
    qint64 lineEnd = size;  // the end of the line being measured, its line end not counted
    qint64 from = -1;       // where the lines kept start, once known
    qsizetype lines = 0;
    bool first = true;
    while (from < 0) {
        if (pos == 0) {
            // The file's first line. An empty file has none.
            if (size > 0) ++lines;
            from = 0;
            break;
        }
        const qint64 n = std::min(kPiece, pos);
        pos -= n;
        QByteArray piece(static_cast<qsizetype>(n), Qt::Uninitialized);
        if (!file.seek(pos) || file.read(piece.data(), n) != n) {
            tail.outcome = Tail::CannotRead;
            return tail;
        }
        // The line end after the last line opens no further line.
        qint64 searchEnd = n;
        if (first && piece.endsWith('\n')) {
            --searchEnd;
            --lineEnd;
        }
        first = false;
        for (;;) {
            const void* hit = searchEnd > 0 ? ::memrchr(piece.constData(), '\n', static_cast<std::size_t>(searchEnd)) : nullptr;
            const qint64 at = hit ? pos + (static_cast<const char*>(hit) - piece.constData()) : -1;
            // The line up to here holds at least lineEnd - (at + 1) bytes.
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
        if (size - std::max<qint64>(from, pos) > maxBytes) {
            tail.outcome = Tail::TooLarge;
            return tail;
        }
        pieces.push_back(std::move(piece));
    }
    tail.whole = from == 0;
    // The pieces in file order, from the first line kept.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) tail.text.append(*it);
    tail.text.remove(0, static_cast<qsizetype>(from - pos));
    if (!tail.text.isEmpty() && !QByteArrayView(tail.text).isValidUtf8()) {
        tail.text.clear();
        tail.outcome = Tail::NotUtf8;
    }
    return tail;
}
}  // namespace TapeFile
