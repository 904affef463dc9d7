/*
 * Finds the data folder and reads, writes and sets aside the files in it. At start-up ReadFile
 * hands a file's bytes to the caller's parser; when the outcome is Damaged, KeepAside moves the
 * file away and the name it returns goes into the text of DamagedText. Path builds on
 * Global_Variables::AppFolder, so that has to be set first.
 */
#include "app/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "engine/Global_Variables.h"

namespace DataFiles {
QString MakeAppFolder(const QString& appDataRoot) {
    // QDir takes an empty path as the working directory, so an empty root has to stop here.
    if (appDataRoot.isEmpty()) return {};
    const QString path = QDir(appDataRoot).filePath(
        QStringLiteral("NorvikSoftware/") + QString::fromStdString(Global_Variables::appName));
    if (!QDir().mkpath(path)) return {};
    return path;
}

QString Path(const QString& name) {
    return QDir(QString::fromStdString(Global_Variables::AppFolder)).filePath(name);
}

bool ReadWhole(const QString& path, QByteArray& text) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    text = f.readAll();
    // readAll cannot report a fault itself; the device's error state tells a broken read from a
    // whole one.
    return f.error() == QFileDevice::NoError;
}

ReadOutcome ReadFile(const QString& name, ReadOutcome (*parse)(const QByteArray& text)) {
    const QString path = Path(name);
    if (!QFileInfo::exists(path)) return ReadOutcome::NoFile;
    QByteArray text;
    if (!ReadWhole(path, text)) return ReadOutcome::Damaged;
    return parse(text);
}

bool WriteWhole(const QString& path, const QByteArray& text) {
    QSaveFile f(path);
    return WriteWhole(f, text);
}

bool WriteWhole(QSaveFile& f, const QByteArray& text) {
    if (!f.open(QIODevice::WriteOnly)) return false;
    // A short count or -1 means bytes were not taken; cancelling leaves the old file as it was.
    if (f.write(text) != text.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString KeepAside(const QString& path) {
    QString target = path + QStringLiteral(".damaged");
    // With '.damaged' and '.damaged-2' both taken, the loop settles on '.damaged-3', so earlier
    // kept copies stay.
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = path + QStringLiteral(".damaged-") + QString::number(n);
    }
    if (!QFile::rename(path, target)) return {};
    return QFileInfo(target).fileName();
}

QString DamagedText(const QString& fileName, const QString& keptAs, const QString& consequence) {
    QString text = QStringLiteral("The file '") + fileName + QStringLiteral("' is damaged.\r\r");
    if (keptAs.isEmpty()) {
        text += QStringLiteral("It could not be moved aside and will not be written at quit; ");
    } else {
        text += QStringLiteral("It was kept as '") + keptAs + QStringLiteral("'; ");
    }
    // The consequence ends the sentence begun above, so it must read on after the semicolon.
    return text + consequence;
}
}  // namespace DataFiles
