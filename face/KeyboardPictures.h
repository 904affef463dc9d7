#pragma once
// Which whole-keyboard picture the face shows for the pending key, user
// mode and the highlight setting. Only a bare pending f ("42") or g ("43")
// lights labels; a longer sequence such as "42|7" shows the plain keyboard.
// A pending f lights the f labels on the whole keyboard; a pending g lights
// the g labels on the keys only, the backdrop between them staying plain.
#include <functional>

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>

namespace KeyboardPictures {
// The backdrop behind the keys: plain or with the f labels lit.
QString BackdropName();
// A key face: as the backdrop, and with the g labels lit while g is pending.
QString KeyFaceName();
// Where the keys lie on the keyboard, in its logical pixels at the face's
// scale; the face's layout sets it.
void SetKeyRegion(const QRegion& keys);
// The keyboard as the face shows it at that logical size, drawn at the
// device pixels of that device pixel ratio (DevicePixels): the backdrop,
// and inside the keys the key face (while g is pending, the g face), in one
// picture that the backdrop and the keys both copy from. While the one of
// that size is still being drawn (DrawSoon), the one of the last size
// stands in.
const QImage& Shown(QSize size, qreal ratio);
// Starts drawing the keyboard as Shown gives it at that size on other
// threads, so that the repaint that follows a new scale does not wait;
// `whenDrawn` is called when it replaces a stand-in that was shown.
void DrawSoon(QSize size, qreal ratio, std::function<void()> whenDrawn = {});
// Releases the rasters of the keyboards that the face does not show now.
void ReleaseUnshown();
// Whether a keyboard is still being drawn (DrawSoon), a stand-in shown
// for it meanwhile.
bool Drawing();
}  // namespace KeyboardPictures
