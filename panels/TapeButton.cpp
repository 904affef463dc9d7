/*
 * Draws a push button and passes presses on: a left press only emits pressed(), and the overlay
 * shows once setDown(true) is called. A left release, or the pointer leaving, takes the overlay
 * away again. Painting goes from the frame fill through cap and title to the overlay, so each lies
 * over the one before.
 */
#include "panels/TapeButton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include "engine/Global_Methods.h"

namespace {
// Pictures are kept once loaded; a missing one is asked for again later.
QPixmap CapPicture(const QString& name) {
    QPixmap pm;
    if (QPixmapCache::find(name, &pm)) return pm;
    for (const char* ext : {".png", ".svg"}) {
        if (pm.load(":/" + name + ext)) {
            QPixmapCache::insert(name, pm);
            break;
        }
    }
    return pm;
}
}  // namespace

TapeButton::TapeButton(const QString& title, const QString& normalPicture,
                       const QString& selectedPicture, QWidget* parent)
    : QWidget(parent), title_(title), normalPicture_(normalPicture), selectedPicture_(selectedPicture) {
    setFocusPolicy(Qt::NoFocus);
    resize(100, 30);
}

void TapeButton::setSelect(bool on) {
    bSelect_ = on;
    update();
}

void TapeButton::setDown(bool on) {
    down_ = on;
    // Unlike update(), repaint() draws at once, so the button shows as pressed even if the work
    // that follows holds up the event loop.
    repaint();
}

void TapeButton::setFrameColor(const QColor& c) {
    frameColor_ = c;
    update();
}

void TapeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(0, 0, w, h, frameColor_);
    const QPixmap cap = CapPicture(bSelect_ ? selectedPicture_ : normalPicture_);
    if (!cap.isNull()) {
        // Left end, right end, then the stretched middle, all 30 high.
        p.drawPixmap(QRect(0, 0, 10, 30), cap, QRect(0, 0, 20, 60));
        // The picture is read as three slices, 20 wide and 60 high, and drawn at half height; at a
        // width of 100 the middle one is stretched to 80.
        p.drawPixmap(QRect(w - 10, 0, 10, 30), cap, QRect(40, 0, 20, 60));
        p.drawPixmap(QRect(10, 0, w - 20, 30), cap, QRect(20, 0, 20, 60));
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        // A button given the same picture for both states looks the same in either, here too.
        p.setBrush(bSelect_ && selectedPicture_ != normalPicture_ ? QColor(20, 140, 40) : QColor(30, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, 29), 8, 8);
    }
    p.setPen(titleColor_);
    const QFontMetrics fm(font());
    const int tw = fm.horizontalAdvance(title_);
    // The y given is the text's baseline: 18 at a height of 30.
    p.drawText((w - tw) / 2, static_cast<int>(h * 0.6), title_);
    if (down_ && isEnabled()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 0, 0, 105));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, w, h), 10, 10);
    }
}

void TapeButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    emit pressed();
}

void TapeButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    Global_Methods::PlaySound(1);
    setDown(false);
}

void TapeButton::enterEvent(QEnterEvent*) {
    setCursor(Qt::PointingHandCursor);
}

void TapeButton::leaveEvent(QEvent*) {
    unsetCursor();
    if (down_) setDown(false);
}
