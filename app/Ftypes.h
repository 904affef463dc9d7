#pragma once
// The application's file types: its own memory files and plain text.
#include <QList>
#include <QString>

struct FileType {
    QString displayName;
    QString extension;   // with the point
    QString identifier;
    QString macType;
    QString macCreator;

    // The filter of the open and save dialogs: "Memory (*.qx9)".
    QString filter() const { return displayName + QStringLiteral(" (*") + extension + QStringLiteral(")"); }
};

namespace Ftypes {
const FileType& MemType();
const FileType& Text();
// Every type of the application, the text type first.
const QList<FileType>& All();
}  // namespace Ftypes
