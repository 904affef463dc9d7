/*
 * Builds each file type, and the list that copies both, on the first call that needs it, so static
 * initialization order cannot matter and the returned references stay valid.
 */
#include "app/Ftypes.h"

namespace Ftypes {
const FileType& MemType() {
    static const FileType t{QStringLiteral("Memory"), QStringLiteral(".qx9"), QStringLiteral("qx9"), {}, {}};
    return t;
}

const FileType& Text() {
    static const FileType t{QStringLiteral("Text"), QStringLiteral(".txt"), QStringLiteral("txt"),
                            QStringLiteral("TEXT"), QStringLiteral("R*ch")};
    return t;
}

const QList<FileType>& All() {
    static const QList<FileType> all{Text(), MemType()};
    return all;
}
}  // namespace Ftypes
