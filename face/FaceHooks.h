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
    // Hands the memory that the program has freed back to the system.
    // Called by the face once it has kept a new size a moment, when what
    // it held for the last one has gone. The default trims the C
    // library's heap.
    std::function<void()> returnFreedMemory;
};

Hooks& Get();
// Every hook back to its default.
void Reset();
}  // namespace FaceHooks
