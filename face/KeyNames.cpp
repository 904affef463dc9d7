/*
 * Turns a character code into a short display name: the switch takes the special codes, the range
 * check after it the printable ones.
 */
#include "face/KeyNames.h"

namespace KeyNames {
std::optional<QString> Name(std::int64_t charCode) {
    switch (charCode) {
    case 8: return QStringLiteral("←");
    case 9: return QStringLiteral("Tab");
    case 10: return QStringLiteral("LF");
    case 12: return QStringLiteral("FF");
    case 13: return QStringLiteral("⮐");
    case 27: return QStringLiteral("ESC");
    case 32: return QStringLiteral("space");
    case 127: return QStringLiteral("DEL");
    default: break;
    }
    // 65 gives "A"; within this range the narrowing cast loses nothing.
    if (charCode >= 33 && charCode <= 126) return QString(QChar(static_cast<char16_t>(charCode)));
    return std::nullopt;
}
}  // namespace KeyNames
