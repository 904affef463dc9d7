/*
 * Turns the calculator's current state into raster names and asks Resources for the matching
 * picture. BackdropName and KeyFaceName are worked out afresh on each call; when they are equal
 * one plain picture is enough, otherwise the key face is inlaid over the backdrop within the key
 * region. Shown, DrawSoon and ReleaseUnshown all follow this choice, so they agree as long as the
 * state stays the same between calls.
 */
#include "face/KeyboardPictures.h"

#include <algorithm>

#include "engine/Calculator.h"
#include "engine/Settings_Vars.h"
#include "face/FaceCanvas.h"
#include "face/Resources.h"

namespace KeyboardPictures {
namespace {
QString Named(char lit) {
    return QStringLiteral("Kx") + QChar(Calculator::bUser ? 'U' : 'N') + QChar('x') + QChar(lit);
}

QRegion& KeyRegion() {
    static QRegion keys;
    return keys;
}

// The keys on the raster drawn at that ratio: every device pixel a key
// touches.
QRegion KeyPixels(qreal ratio) {
    if (ratio == 1) return KeyRegion();
    QRegion pixels;
    // Rounds outward so that no key edge is left out of the inlay: at ratio 1.5, x 5 and width 3
    // span 7.5 to 12 and become pixels 7 to 12.
    for (const QRect& r : KeyRegion())
        pixels += QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio).toAlignedRect();
    return pixels;
}

// The name of the raster Shown gives: while g is pending, one picture with
// the g face inside the keys takes the place of two whole keyboards.
QString ShownName() {
    // Has to match the name Resources keeps the raster under, or ReleaseUnshown would drop the one
    // on show.
    const QString backdrop = BackdropName(), keyFace = KeyFaceName();
    return backdrop == keyFace ? backdrop : Resources::InlaidName(backdrop, keyFace);
}
}  // namespace

QString BackdropName() {
    const bool f = Settings_Vars::bHilight && Calculator::LastFn == "42";
    return Named(f ? 'F' : 'N');
}

QString KeyFaceName() {
    if (Settings_Vars::bHilight && Calculator::LastFn == "43") return Named('G');
    return BackdropName();
}

// Set this before DrawSoon: the region is part of an inlaid raster's identity, so a later change
// makes Shown discard that work and draw again.
void SetKeyRegion(const QRegion& keys) { KeyRegion() = keys; }

const QImage& Shown(QSize size, qreal ratio) {
    const QString backdrop = BackdropName(), keyFace = KeyFaceName();
    const QSize pixels = DevicePixels(size, ratio);
    if (backdrop == keyFace) return Resources::ShownAt(backdrop, pixels);
    return Resources::InlaidShownAt(backdrop, keyFace, KeyPixels(ratio), pixels);
}

void DrawSoon(QSize size, qreal ratio, std::function<void()> whenDrawn) {
    const QString backdrop = BackdropName(), keyFace = KeyFaceName();
    const QSize pixels = DevicePixels(size, ratio);
    if (backdrop == keyFace)
        Resources::PictureSoon(backdrop, pixels, std::move(whenDrawn));
    else
        Resources::InlaidSoon(backdrop, keyFace, KeyPixels(ratio), pixels, std::move(whenDrawn));
}

void ReleaseUnshown() {
    const QString shown = ShownName();
    for (const QString& name : Resources::HeldRasters() + Resources::PendingRasters())
        if (name.startsWith(QLatin1String("Kx")) && name != shown) Resources::ReleaseRaster(name);
}

bool Drawing() {
    const QStringList pending = Resources::PendingRasters();
    return std::any_of(pending.begin(), pending.end(),
                       [](const QString& name) { return name.startsWith(QLatin1String("Kx")); });
}
}  // namespace KeyboardPictures
