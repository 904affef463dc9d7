/*
 * Keeps each set of hooks in a function-local static, made on first use and handed out by
 * reference, so that a hook assigned through App(), Ui() or Files() is the one later callers get
 * until ResetHooks() assigns the defaults again.
 */
#include "panels/PanelHooks.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSaveFile>

namespace Panels {
namespace {
QString RealPopUpMenu(const QStringList& captions) {
    QMenu menu;
    for (const QString& c : captions) {
        if (c == "-")
            menu.addSeparator();
        else
            menu.addAction(c);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    // The action belongs to the local menu, so its text is copied out before the menu goes.
    return chosen ? chosen->text() : QString();
}

UiHooks DefaultUi() {
    UiHooks ui;
    ui.popUpMenu = RealPopUpMenu;
    return ui;
}

FileHooks DefaultFiles() {
    FileHooks files;
    files.saveFile = [](const QString& path) { return std::make_unique<QSaveFile>(path); };
    return files;
}
}  // namespace

AppHooks& App() {
    static AppHooks hooks;
    return hooks;
}

UiHooks& Ui() {
    static UiHooks hooks = DefaultUi();
    return hooks;
}

FileHooks& Files() {
    static FileHooks hooks = DefaultFiles();
    return hooks;
}

void ResetHooks() {
    App() = AppHooks{};
    Ui() = DefaultUi();
    Files() = DefaultFiles();
}
}  // namespace Panels
