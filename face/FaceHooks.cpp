#include "face/FaceHooks.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// glibc keeps what is freed for later use, and once a large block has
// been freed it serves blocks up to that size from the heap as well: the
// rasters of a large face, freed, would stay with the process for good.
// The trim gives back every free page of the heap.
void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

Hooks Defaults() {
    Hooks h;
    h.popUpMenu = RealPopUpMenu;
    h.returnFreedMemory = TrimHeap;
    return h;
}
}  // namespace

Hooks& Get() {
    static Hooks hooks = Defaults();
    return hooks;
}

void Reset() { Get() = Defaults(); }
}  // namespace FaceHooks
