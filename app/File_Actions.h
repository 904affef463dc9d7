#pragma once
// The file commands: user memory files (".qx9") saved to and loaded from
// a file the user names through the platform's file choosers.
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/Ftypes.h"
#include "app/UserMemoryFile.h"

class QFileDialog;

namespace File_Actions {
// The file choosers; empty text means the user cancelled. They default to
// the platform's dialogs; tests replace them.
extern std::function<QString(const FileType& type)> chooseOpenFile;
extern std::function<QString(const FileType& type, const QString& proposedName)> chooseSaveFile;

// The save dialog the default chooser runs: for files of the type, opening
// on the proposed name, and adding the type's extension to a name typed
// without one, so that its question before replacing a file is asked for
// the name that will be written.
std::unique_ptr<QFileDialog> SaveDialog(const FileType& type, const QString& proposedName);

inline const QString kDefaultName = QStringLiteral("Memory.QX9");

// The folder of the user memory file last opened or saved, where the save
// dialog opens next; empty until then, when it opens in Documents.
extern QString memoryFolder;

// Asks for a file of the type and parses it. An empty object when the user
// cancels; nullopt, after the error has been shown, when the file cannot
// be read, is larger than any memory file, or does not hold a JSON object.
std::optional<QJsonObject> FileLoad(const FileType& type);

// Asks where to save and writes the object there. A cancel is reported as
// an error. False only when the chosen file could not be written (the
// error has been shown).
bool FileSave(const FileType& type, const QString& defaultName, const QJsonObject& object);

// The writer of the save-data dialog: the chosen groups to a file the user
// names. False when the file could not be written.
bool SaveMemory(const Groups& groups);

// Asks for a user memory file and loads it.
void MemoryLoad();
}  // namespace File_Actions
