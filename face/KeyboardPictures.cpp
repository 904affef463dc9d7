#include "face/KeyboardPictures.h"

#include "engine/Calculator.h"
#include "engine/Settings_Vars.h"
#include "face/Resources.h"

namespace KeyboardPictures {
namespace {
QString Named(char lit) {
    return QStringLiteral("Kx") + QChar(Calculator::bUser ? 'U' : 'N') + QChar('x') + QChar(lit);
}
}  // namespace

QString BackdropName() {
    const bool f = Settings_Vars::bHilight && Calculator::LastFn == "42";
    return Named(f ? 'F' : 'N');
}

QString KeyFaceName() {
    if (Settings_Vars::bHilight && Calculator::LastFn == "43") return Named('G');
    return BackdropName();
}

void ReleaseUnshown() {
    const QString backdrop = BackdropName(), keyFace = KeyFaceName();
    for (const char* name : {"KxNxN", "KxUxN", "KxNxF", "KxUxF", "KxNxG", "KxUxG"}) {
        const QString n = QString::fromLatin1(name);
        if (n != backdrop && n != keyFace) Resources::ReleaseRaster(n);
    }
}
}  // namespace KeyboardPictures
