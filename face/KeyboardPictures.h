#pragma once
// Which whole-keyboard picture the face shows for the pending key, user
// mode and the highlight setting. Only a bare pending f ("42") or g ("43")
// lights labels; a longer sequence such as "42|7" shows the plain keyboard.
#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>

namespace KeyboardPictures {
// The backdrop behind the keys: plain or with the f labels lit.
QString BackdropName();
// A key face: as the backdrop, and with the g labels lit while g is pending.
QString KeyFaceName();
// Where the keys lie on the keyboard picture, in its pixels at the face's
// scale; the face's layout sets it.
void SetKeyRegion(const QRegion& keys);
// The keyboard as the face shows it at that size: the backdrop, and inside
// the keys the key face, in one picture that the backdrop and the keys
// both copy from.
const QImage& Shown(QSize size);
// Starts drawing the keyboard at that size on other threads, so that the
// repaint that follows a new scale finds it drawn.
void DrawSoon(QSize size);
// Releases the rasters of the keyboards that the face does not show now.
void ReleaseUnshown();
}  // namespace KeyboardPictures
