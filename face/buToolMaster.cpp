/*
 * Paints a push button and tracks its held state through one child canvas that covers it. The
 * canvas forwards paint, press, enter and exit through hooks set in the constructor, and handles
 * moves and releases in its own overrides. A press goes to the owner's handler; the code here only
 * ever clears `down`, on release, on exit or when a held pointer leaves the canvas.
 */
#include "face/buToolMaster.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "engine/Global_Methods.h"
#include "face/FaceAccessible.h"
#include "face/FaceCanvas.h"

namespace {
// The pressed look: black at about 41 % opacity.
const QColor kPressedShade(0, 0, 0, 255 - 150);
}  // namespace

// The drawing surface; it passes the release on to the button.
class buToolMaster::Canvas : public FaceCanvas {
public:
    Canvas(buToolMaster* owner) : FaceCanvas(owner), owner_(owner) {}

protected:
    // While a button is held the toolkit sends no leave event, only moves.
    void mouseMoveEvent(QMouseEvent* event) override {
        // Dragging back inside does not darken the button again, since nothing here sets `down` to
        // true.
        if (owner_->down && !rect().contains(event->position().toPoint())) {
            owner_->down = false;
            repaint();
        }
        FaceCanvas::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        owner_->MouseUp();
    }

private:
    buToolMaster* owner_;
};

buToolMaster::buToolMaster(QWidget* parent) : QWidget(parent) {
    FaceAccessible::Install();
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 100, 30);
    buCanvas_ = new Canvas(this);
    buCanvas_->setObjectName(QStringLiteral("buCanvas"));
    buCanvas_->setGeometry(0, 0, 100, 30);
    buCanvas_->onPaint = [this](QPainter& g) { buCanvas_Paint(g, buCanvas_->width(), buCanvas_->height()); };
    // The handler is looked up at each press, so the owner may set it after construction; without
    // one the press returns false.
    buCanvas_->onMouseDown = [this](QMouseEvent*) { return onMouseDown ? onMouseDown() : false; };
    buCanvas_->onMouseEnter = [this] { MouseEnter(); };
    buCanvas_->onMouseExit = [this] { MouseExit(); };
}

// The canvas always covers the whole button.
void buToolMaster::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    buCanvas_->setGeometry(0, 0, width(), height());
}

void buToolMaster::buCanvas_Paint(QPainter& g, int W, int H) const {
    g.fillRect(QRect(0, 0, W, H), frameColor);
    g.setFont(QFont());
    const QImage& pic = bSelect ? pSelected : pNormal;
    const QString& title = bSelect ? TitleSelected : TitleNormal;
    const QColor& colour = bSelect ? TitleColorSelected : TitleColorNormal;
    if (!pic.isNull()) {
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(QRect(0, 0, 10, 30), pic, QRect(0, 0, 20, 60));
        g.drawImage(QRect(W - 10, 0, 10, 30), pic, QRect(40, 0, 20, 60));
        // The ends keep their 10 pixel width and the middle takes the rest: 80 pixels when W is
        // 100.
        g.drawImage(QRect(10, 0, W - 20, 30), pic, QRect(20, 0, 20, 60));
    }
    g.setPen(colour);
    const int w = static_cast<int>(QFontMetricsF(g.font()).horizontalAdvance(title));
    // The y given here is the text's baseline, not its top. With W 100 and a title 41 wide, x is
    // 29.5, cut to 29.
    g.drawText(static_cast<int>((W - w) / 2.0), static_cast<int>(H * 0.6), title);
    // Drawn last, so the shade darkens the title too; a disabled button never shows it.
    if (down && isEnabled()) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(kPressedShade);
        g.drawRoundedRect(QRectF(0, 0, W, H), 5, 5);
    }
}

void buToolMaster::Select(bool selected) {
    // Compared before the assignment, so selecting the same state again repaints but announces
    // nothing.
    const bool changed = selected != bSelect;
    bSelect = selected;
    buCanvas_->update();
    if (changed) FaceAccessible::SelectChanged(this);
}

void buToolMaster::MouseEnter() { buCanvas_->setCursor(Qt::PointingHandCursor); }

void buToolMaster::MouseExit() {
    buCanvas_->setCursor(Qt::ArrowCursor);
    down = false;
    buCanvas_->repaint();
}

void buToolMaster::MouseUp() {
    Global_Methods::PlaySound(1);
    down = false;
    buCanvas_->repaint();
}
