#include "panels/TapeFile.h"

#include <QStringList>

namespace TapeFile {
std::vector<Row> Parse(const QByteArray& data) {
    std::vector<Row> rows;
    QStringList lines = QString::fromUtf8(data).split('\n');
    // The line end after the last row opens no further row.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith('\r')) line.chop(1);  // a CRLF line end is a line end
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            rows.emplace_back(line, QString());
            continue;
        }
        const qsizetype next = line.indexOf('\t', tab + 1);
        rows.emplace_back(line.left(tab), line.mid(tab + 1, next < 0 ? -1 : next - tab - 1));
    }
    return rows;
}

QByteArray Compose(const std::vector<Row>& rows) {
    QByteArray out;
    for (const Row& r : rows) out += (r.first + '\t' + r.second + '\n').toUtf8();
    return out;
}
}  // namespace TapeFile
