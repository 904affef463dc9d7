#pragma once
// The text of "PaperData.txt": one tape row per line, keystroke text, a TAB
// and display text, UTF-8, no escaping.
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

namespace TapeFile {
using Row = std::pair<QString, QString>;

// Text after a second TAB on a line is dropped; a line without a TAB is a
// keystroke text with an empty display text. LF and CRLF both end a line.
std::vector<Row> Parse(const QByteArray& data);
QByteArray Compose(const std::vector<Row>& rows);
}  // namespace TapeFile
