#pragma once
// The application's own files in the data folder: where they are, how they
// are written (whole and atomically) and what happens to a damaged one.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DblMatrix.h"
#include "engine/RegStruct.h"

class QFile;
class QSaveFile;

namespace DataFiles {
// The data folder: the user's application-data folder, then
// "NorvikSoftware", then the application's name, each level created when
// missing. Empty when it cannot be made.
QString MakeAppFolder(const QString& appDataRoot);

// The child of Global_Variables::AppFolder with that name.
QString Path(const QString& name);

// Opens a file for reading when it is a regular file. Anything else in its
// place (a FIFO, a device, a folder) is NotRegular, without waiting for it:
// a FIFO would keep the open, and the whole program, waiting for a writer,
// and a device may never end.
enum class Opened { Regular, Unreadable, NotRegular };
Opened OpenRegular(QFile& file, const QString& path);
// The fault of such a file, in its message.
inline const QString kNotRegular = QStringLiteral("it is not a regular file");

// What reading a file with a bound on its size came to.
enum class WholeRead { Read, Unreadable, TooLarge, NotRegular };
// Reads the whole file when it holds at most maxBytes. A larger one is not
// read at all: none of our writers makes it, and reading it whole could
// take more memory than the machine has.
WholeRead ReadWhole(const QString& path, qint64 maxBytes, QByteArray& text);
// "it holds 209715200 bytes, more than the calculator ever writes in it";
// for a file whose size the system does not tell, "it holds more than
// 16777216 bytes, ...".
QString TooLargeFault(const QString& path, qint64 maxBytes);

// What reading one of the files at start-up came to.
enum class ReadOutcome { NoFile, Read, Damaged };
// Reads the named file of the data folder, of at most maxBytes, and hands
// its text to parse: NoFile when there is none, Damaged when it cannot be
// read, is larger or is not a regular file (then without being read). For
// a damaged file, fault (when given) receives what is wrong with it.
ReadOutcome ReadFile(const QString& name, qint64 maxBytes,
                     ReadOutcome (*parse)(const QByteArray& text, QString* fault), QString* fault);

// What is wrong with a damaged file, in words for its message: the first
// member or group at fault and what it holds.
// "member 'VCLK'", "member 'Stk1' of group 'STK'"
QString Member(const QString& name, const QString& group = {});
// "group 'STK'"
QString Group(const QString& name);
// The kind of a JSON value: "text", "a number", "true or false" ...
QString Holds(const QJsonValue& value);
// "member 'VCLK' holds text where a number belongs"
QString WrongKind(const QString& what, const QJsonValue& value, const QString& wanted);
// "member 'REG-03' holds "r|junk|" where a value belongs": a text of the
// right kind that none of our writers makes.
QString WrongText(const QString& what, const QString& text, const QString& wanted);
// A text that did not parse, or whose JSON is not an object.
QString NotAnObject(const QJsonParseError& error, const QJsonDocument& doc);

// Whether a member (what: Member(..) or Group(..)) is of the kind wanted;
// else fault says what it holds instead.
bool OfKind(const QString& what, const QJsonValue& value, bool ok, const QString& wanted, QString& fault);
// A value text of a stack cell or register ("r|+1.0E+00|+0.0E+00"), or
// false with the fault.
bool TakeCell(const QString& what, const QJsonValue& value, RegStruct& out, QString& fault);
// Whether a text read from a file, one the calculator makes itself (wanted:
// "a program step"), is of a kind it makes (ValueText::ShortTextFault);
// else fault says what it holds instead.
bool TakeShortText(const QString& what, std::string_view text, std::size_t maxBytes, const QString& wanted,
                   QString& fault);
// A matrix text, or nothing with the fault.
std::optional<DblMatrix> TakeMatrix(const QString& what, const QJsonValue& value, QString& fault);

// Writes the text as the whole new content. The old file is replaced only
// once every byte of the new one has reached the file system, so a full
// disk or a failure never leaves an empty or half a file. Only a regular
// file is replaced: a FIFO or a device in its place (or at the end of its
// link) stays, and nothing is written. On failure, fault (when given)
// receives why, in the system's words where the system said it.
bool WriteWhole(const QString& path, const QByteArray& text, QString* fault = nullptr);
// The same through a save file the caller made (a device that may fail the
// way a full disk does): every byte must be taken before it commits.
bool WriteWhole(QSaveFile& file, const QByteArray& text, QString* fault = nullptr);
// WriteWhole of a data file whose reader takes at most maxBytes: a longer
// text is not written, since the next read would refuse it, and the old
// file stays.
bool WriteBounded(const QString& path, const QByteArray& text, qint64 maxBytes, QString* fault = nullptr);

// The message of a file that could not be saved: its own first line, then
// the fault on a line of its own.
// "Error Saving 'Memory'\rNo space left on device"
std::string SaveFailedText(const std::string& firstLine, const QString& fault);

// The new content is written as "<name>.norvik-qx9-writing" (through the
// save file's temporary, that name, a point and six letters) and then takes
// the file's place: a name that none of the user's own files has, so that
// what an interrupted write leaves can be told apart.
inline const QString kWriting = QStringLiteral(".norvik-qx9-writing");

// Removes what an interrupted write of one of the named files left in the
// data folder, and nothing else: a copy the user made under another name
// ("Memory.txt.backup") stays. Call only while holding the lock, since
// another instance's write in progress looks the same.
void RemoveStaleTemporaries(const QStringList& names);

// Moves a damaged file out of the way (to "<name>.damaged", or
// "<name>.damaged-2" and on when that exists) so that the next write does
// not destroy what the user may still recover. Returns the new file name,
// empty when the move failed.
QString KeepAside(const QString& path);

// The message shown when a file at start-up could not be used: the reason
// with the fault, two line breaks, then the message.
QString DamagedText(const QString& fileName, const QString& fault, const QString& keptAs,
                    const QString& consequence);
}  // namespace DataFiles
