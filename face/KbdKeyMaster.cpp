#include "face/KbdKeyMaster.h"

#include <QMouseEvent>
#include <QPainter>

#include "face/KeyboardPictures.h"

namespace {
// The pressed look: black at 22 % opacity.
const QColor kPressedShade(0, 0, 0, 255 - 200);
}  // namespace

KbdKeyMaster::KbdKeyMaster(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);  // the arrow comes back when the pointer leaves
    // The key covers its rectangle with opaque pixels of the keyboard
    // picture: nothing below it is painted when it is.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 100, 100);
}

void KbdKeyMaster::Paint(QPainter& g, int w, int h) const {
    // The keyboard's own pixels, one for one on the device's.
    const qreal ratio = g.device()->devicePixelRatio();
    const QImage& keyboard = KeyboardPictures::Shown(keyboardSize, ratio);
    g.drawImage(QRectF(0, 0, w, h), keyboard,
                QRectF(onKeyboard.x() * ratio, onKeyboard.y() * ratio, w * ratio, h * ratio));
    if (down) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(kPressedShade);
        // Corner arcs a quarter of the width and height (radii an eighth).
        g.drawRoundedRect(QRectF(0, 0, w, h), w / 8.0, h / 8.0);
    }
}

void KbdKeyMaster::paintEvent(QPaintEvent* event) {
    QPainter g(this);
    Paint(g, width(), height());
    // A paint of part of the key leaves the rest as it was: what the key
    // shows is then not known, and the next refresh paints it whole.
    const bool whole = (QRegion(rect()) - event->region()).isEmpty();
    paintedFace_ = whole ? KeyboardPictures::KeyFaceName() : QString();
    paintedDown_ = down;
    paintedSize_ = size();
}

bool KbdKeyMaster::Shows(const QString& keyFace) const {
    return paintedFace_ == keyFace && paintedDown_ == down && paintedSize_ == size();
}

bool KbdKeyMaster::event(QEvent* event) {
    // A window that opens while the key is held (the settings dialog, a
    // message) blocks the face, and the mouse release goes nowhere. The
    // release is completed now instead, so the press has its release and
    // the next press of this key is not taken for a second button.
    if (event->type() == QEvent::WindowBlocked && pressedBy_ != Qt::NoButton) {
        pressedBy_ = Qt::NoButton;
        if (onMouseUp) onMouseUp(index_);
    }
    return QWidget::event(event);
}

void KbdKeyMaster::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (pressedBy_ != Qt::NoButton) return;  // a second button while one is held
    pressedBy_ = event->button();
    if (onMouseDown) onMouseDown(index_);
}

void KbdKeyMaster::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != pressedBy_) return;
    pressedBy_ = Qt::NoButton;
    if (onMouseUp) onMouseUp(index_);
}
