#pragma once
// "Memory.txt": the calculator's whole memory kept from one run to the
// next (stack, registers, index register, flags, program, RESULT letter,
// matrices), as one JSON object.
#include <QByteArray>
#include <QString>

#include "io/DataFiles.h"

namespace MemoryFile {
inline const QString kFileName = QStringLiteral("Memory.txt");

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
// Writes the file of the data folder; false on an input/output failure.
bool Write();
}  // namespace MemoryFile
