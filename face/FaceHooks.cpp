#include "face/FaceHooks.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace FaceHooks {
namespace {
QString RealPopUpMenu(const QStringList& captions) {
    QMenu menu;
    for (const QString& caption : captions) {
        if (caption == QLatin1String("-"))
            menu.addSeparator();
        else
            menu.addAction(caption);
    }
    QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->text() : QString();
}

Hooks Defaults() {
    Hooks h;
    h.popUpMenu = RealPopUpMenu;
    return h;
}
}  // namespace

Hooks& Get() {
    static Hooks hooks = Defaults();
    return hooks;
}

void Reset() { Get() = Defaults(); }
}  // namespace FaceHooks
