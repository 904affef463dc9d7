#include "face/ScreenFit.h"

#include <QWidget>
#include <algorithm>

namespace ScreenFit {
namespace {
// A title bar and thin borders, as most window managers draw them.
constexpr QSize kFrameGuess(4, 32);
}  // namespace

QSize FrameRoom(const QWidget* window) {
    const QSize known = window->frameGeometry().size() - window->geometry().size();
    return known == QSize(0, 0) ? kFrameGuess : known;
}

QPoint KeptInside(const QRect& available, const QRect& frame) {
    const int x = std::max(available.left(), std::min(frame.left(), available.left() + available.width() - frame.width()));
    const int y = std::max(available.top(), std::min(frame.top(), available.top() + available.height() - frame.height()));
    return QPoint(x, y);
}
}  // namespace ScreenFit
