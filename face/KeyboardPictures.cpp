#include "face/KeyboardPictures.h"

#include "engine/Calculator.h"
#include "engine/Settings_Vars.h"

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
}  // namespace KeyboardPictures
