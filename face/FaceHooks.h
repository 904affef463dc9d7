#pragma once
// What the face needs from its neighbours, as replaceable hooks: the
// application fills them in at start-up; tests replace them so that no
// real pop-up menu ever opens.
#include <functional>

#include <QString>
#include <QStringList>

namespace FaceHooks {
struct Hooks {
    // Refreshes the memory view (MemoryContainer::UpdValues); called by the
    // face refresh while the view is shown. Does nothing until installed.
    std::function<void()> memoryViewUpdValues = [] {};
    // Pops up a menu of the captions ("-" a separator) at the mouse pointer
    // and returns the chosen caption, or an empty text when dismissed. The
    // default opens a real menu.
    std::function<QString(const QStringList&)> popUpMenu;
};

Hooks& Get();
// Both hooks back to their defaults.
void Reset();
}  // namespace FaceHooks
