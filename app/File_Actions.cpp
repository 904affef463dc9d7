#include "app/File_Actions.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include "io/DataFiles.h"
#include "engine/Global_Methods.h"

namespace File_Actions {
QString memoryFolder;

namespace {
// Not the working directory, which is wherever the program was started.
QString saveFolder() {
    if (!memoryFolder.isEmpty() && QFileInfo(memoryFolder).isDir()) return memoryFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Every fault of the file commands is shown under one title.
void fileError(const std::string& message) { Global_Methods::ShowError("File Error", message); }
}  // namespace

std::function<QString(const FileType&)> chooseOpenFile = [](const FileType& type) {
    return QFileDialog::getOpenFileName(nullptr, QString(), saveFolder(), type.filter());
};

std::unique_ptr<QFileDialog> SaveDialog(const FileType& type, const QString& proposedName) {
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString(), proposedName, type.filter());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension to a name typed without one before it
    // asks about replacing a file, so its question covers the file written.
    dialog->setDefaultSuffix(type.extension.mid(1));
    dialog->selectFile(proposedName);
    return dialog;
}

std::function<QString(const FileType&, const QString&)> chooseSaveFile = [](const FileType& type,
                                                                             const QString& proposed) {
    const std::unique_ptr<QFileDialog> dialog = SaveDialog(type, proposed);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
};

std::optional<QJsonObject> FileLoad(const FileType& type) {
    const QString path = chooseOpenFile(type);
    if (path.isEmpty()) return QJsonObject();
    memoryFolder = QFileInfo(path).absolutePath();
    const std::string name = QFileInfo(path).fileName().toStdString();
    const auto damaged = [&name](const QString& fault) {
        fileError("The '" + name + "' file is damaged: " + fault.toStdString() + "; nothing was loaded.");
        return std::nullopt;
    };
    QByteArray text;
    switch (DataFiles::ReadWhole(path, kMaxBytes, text)) {
    case DataFiles::WholeRead::Read: break;
    case DataFiles::WholeRead::Unreadable: fileError("Can't read the '" + name + "' file"); return std::nullopt;
    case DataFiles::WholeRead::TooLarge: return damaged(DataFiles::TooLargeFault(path, kMaxBytes));
    case DataFiles::WholeRead::NotRegular: return damaged(DataFiles::kNotRegular);
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return damaged(DataFiles::NotAnObject(err, doc));
    return doc.object();
}

bool FileSave(const FileType& type, const QString& defaultName, const QJsonObject& object) {
    QString path = chooseSaveFile(type, QDir(saveFolder()).filePath(defaultName));
    // A name without an extension gets the type's, or the open dialog,
    // which offers only files of the type, would never show it. The save
    // dialog adds it itself; this covers a chooser that does not.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += type.extension;
    if (path.isEmpty()) {
        fileError("Can't save the '" + defaultName.toStdString() + "' file");
        return true;
    }
    memoryFolder = QFileInfo(path).absolutePath();
    QString fault;
    // A file that Open would refuse is not written: a file in its place stays.
    if (!DataFiles::WriteBounded(path, QJsonDocument(object).toJson(QJsonDocument::Compact), kMaxBytes, &fault)) {
        fileError(DataFiles::SaveFailedText("Can't save the '" + QFileInfo(path).fileName().toStdString() + "' file",
                                            fault));
        return false;
    }
    return true;
}

bool SaveMemory(const Groups& groups) { return FileSave(Ftypes::MemType(), kDefaultName, MemoryObject(groups)); }

void MemoryLoad() {
    const auto object = FileLoad(Ftypes::MemType());
    if (object) LoadMemoryObject(*object);
}
}  // namespace File_Actions
