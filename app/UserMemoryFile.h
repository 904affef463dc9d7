#pragma once
// The user memory file (".qx9"): the JSON object of chosen groups of the
// calculator's memory, and its loading into the calculator.
#include <QJsonObject>

#include "app/MemoryFile.h"

namespace File_Actions {
// The groups a user memory file can hold.
struct Groups {
    bool stack = true;
    bool registers = true;
    bool matrices = true;
    bool program = true;
    bool settings = true;
};

// The largest user memory file that is read: it holds the groups of the
// auto-save file under shorter names.
inline constexpr qint64 kMaxBytes = MemoryFile::kMaxBytes;

// The file's JSON object for the chosen groups.
QJsonObject MemoryObject(const Groups& groups);

// Loads the object's groups into the calculator. Every group is checked
// first: a damaged one loads nothing at all and is reported. Redraws
// nothing.
void LoadMemoryObject(const QJsonObject& object);
}  // namespace File_Actions
