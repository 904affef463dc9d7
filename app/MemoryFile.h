#pragma once
// "Memory.txt": the calculator's whole memory kept from one run to the
// next (stack, registers, index register, flags, program, RESULT letter,
// matrices), as one JSON object.
#include <QByteArray>
#include <QString>

#include "io/DataFiles.h"

namespace MemoryFile {
inline const QString kFileName = QStringLiteral("Memory.txt");

// The largest file the writer makes, with room to spare. The matrices
// weigh most: five of at most 65536 elements, each element a value of 24
// characters and a separator the JSON text escapes to two, 26 bytes: 8.5 MB.
// The rest is small: 106 cells of a member name and a value text of at
// most 52 characters (7 KB), 1000 program lines of at most
// ValueText::kMaxStepBytes (under 70 KB escaped), the flags, seed and
// RESULT. A user memory file holds the same groups under shorter names. A
// larger file was not written by us and is not read, and the writer never
// writes one.
inline constexpr qint64 kMaxBytes = 16 << 20;

using ReadOutcome = DataFiles::ReadOutcome;

// Loads the JSON text onto the current memory. Every member is checked
// before anything changes: a text that is not a JSON object, a member of
// the wrong kind, a value text or matrix text that no writer of ours makes
// changes nothing and gives Damaged, with what is wrong in fault (when
// given). Members whose index is out of range, and kinds the reader does
// not know, are ignored. Flag 9 always ends clear.
ReadOutcome ReadText(const QByteArray& text, QString* fault = nullptr);
// The compact JSON text of the current memory.
QByteArray WriteText();

// Reads the file of the data folder; NoFile when there is none.
ReadOutcome Read(QString* fault = nullptr);
// Writes the file of the data folder; false on an input/output failure,
// with why in fault (when given); a text larger than kMaxBytes, which the
// next start would refuse, is not written and the old file stays.
bool Write(QString* fault = nullptr);
}  // namespace MemoryFile
