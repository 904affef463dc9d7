#pragma once
// Which whole-keyboard picture the face shows for the pending key, user
// mode and the highlight setting. Only a bare pending f ("42") or g ("43")
// lights labels; a longer sequence such as "42|7" shows the plain keyboard.
#include <QString>

namespace KeyboardPictures {
// The backdrop behind the keys: plain or with the f labels lit.
QString BackdropName();
// A key face: as the backdrop, and with the g labels lit while g is pending.
QString KeyFaceName();
// Releases the rasters of the keyboards that neither the backdrop nor the
// keys show now.
void ReleaseUnshown();
}  // namespace KeyboardPictures
