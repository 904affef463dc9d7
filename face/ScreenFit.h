#pragma once
// Keeping a window on the screen: the room its frame takes and where it
// must stand so that its title bar and its edges are inside the area the
// desktop leaves free.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ScreenFit {
// The room the window system's frame takes around the window's content:
// known once the window is framed; before that, room for a title bar.
QSize FrameRoom(const QWidget* window);

// The top left corner of `frame` moved just far enough to lie inside
// `available`; a frame larger than the area keeps its top left inside it.
QPoint KeptInside(const QRect& available, const QRect& frame);
}  // namespace ScreenFit
