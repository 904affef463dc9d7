#pragma once
// The text of "PaperData.txt": one tape row per line, keystroke text, a TAB
// and display text, UTF-8, no escaping.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace TapeFile {
// Calls row(keystroke, display) for each line of the text, in order, with
// views into it. Text after a second TAB on a line is dropped; a line
// without a TAB is a keystroke text with an empty display text. LF and CRLF
// both end a line; the line end after the last row opens no further row.
// Returns whether the text is just what writing these rows gives (each line
// ends in LF alone and holds one TAB), so that it need not be written anew.
template <class RowFn>
bool ForEachRow(QByteArrayView text, RowFn&& row) {
    bool writersForm = true;
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        QByteArrayView line = text.first(end < 0 ? text.size() : end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        writersForm = writersForm && end >= 0 && !line.endsWith('\r');
        if (line.endsWith('\r')) line.chop(1);
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            writersForm = false;
            row(line, QByteArrayView());
            continue;
        }
        QByteArrayView display = line.sliced(tab + 1);
        const qsizetype next = display.indexOf('\t');
        writersForm = writersForm && next < 0;
        row(line.first(tab), next < 0 ? display : display.first(next));
    }
    return writersForm;
}

// One row as the writer writes it.
void AppendLine(QByteArray& out, QByteArrayView keystroke, QByteArrayView display);

// What reading the file came to: the text of its last lines, and whether
// that is the whole file.
struct Tail {
    enum Outcome { Read, CannotRead, NotUtf8, TooLarge, LineTooLong, NotRegular };
    Outcome outcome = Read;
    QByteArray text;
    bool whole = true;
};
// Reads the last maxLines lines of the file, from its end backwards, so
// that neither the time nor the memory it takes depends on the size of the
// file: what comes before those lines is never read. The lines kept are
// checked to be UTF-8. A line kept longer than maxLineBytes (its line end
// not counted) is LineTooLong, found once that many bytes of it are read;
// lines kept that would take more than maxBytes in all are TooLarge, not
// read. Anything but a regular file (a FIFO, an endless device) is
// NotRegular, neither waited for nor read.
Tail ReadLastLines(const QString& path, qsizetype maxLines, qint64 maxLineBytes, qint64 maxBytes);
}  // namespace TapeFile
