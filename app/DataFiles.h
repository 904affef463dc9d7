#pragma once
// The application's own files in the data folder: where they are, how they
// are written (whole and atomically) and what happens to a damaged one.
#include <QByteArray>
#include <QString>

class QSaveFile;

namespace DataFiles {
// The data folder: the user's application-data folder, then
// "NorvikSoftware", then the application's name, each level created when
// missing. Empty when it cannot be made.
QString MakeAppFolder(const QString& appDataRoot);

// The child of Global_Variables::AppFolder with that name.
QString Path(const QString& name);

// Reads the whole file; false when it cannot be opened or read.
bool ReadWhole(const QString& path, QByteArray& text);

// What reading one of the files at start-up came to.
enum class ReadOutcome { NoFile, Read, Damaged };
// Reads the named file of the data folder and hands its text to parse:
// NoFile when there is none, Damaged when it cannot be read.
ReadOutcome ReadFile(const QString& name, ReadOutcome (*parse)(const QByteArray& text));

// Writes the text as the whole new content. The old file is replaced only
// once the new one is complete, so a failure never leaves half a file.
bool WriteWhole(const QString& path, const QByteArray& text);
// The same through a save file the caller made (a device that may fail the
// way a full disk does): every byte must be taken before it commits.
bool WriteWhole(QSaveFile& file, const QByteArray& text);

// Moves a damaged file out of the way (to "<name>.damaged", or
// "<name>.damaged-2" and on when that exists) so that the next write does
// not destroy what the user may still recover. Returns the new file name,
// empty when the move failed.
QString KeepAside(const QString& path);

// The message shown when a file at start-up could not be used: the reason,
// two line breaks, then the message.
QString DamagedText(const QString& fileName, const QString& keptAs, const QString& consequence);
}  // namespace DataFiles
