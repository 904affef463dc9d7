/*
 * Turns Qt's paint and mouse events into calls to the owner's handlers, an unset handler being
 * skipped, and sizes rasters in device pixels.
 */
#include "face/FaceCanvas.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

// A width of 101 at a ratio of 1.5 is 151.5, giving 152.
QSize DevicePixels(QSize logical, qreal ratio) {
    // Rounded up: a widget at a fractional place touches the pixel its
    // edge falls in.
    return QSize(static_cast<int>(std::ceil(logical.width() * ratio)),
                 static_cast<int>(std::ceil(logical.height() * ratio)));
}

FaceCanvas::FaceCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void FaceCanvas::paintEvent(QPaintEvent*) {
    if (!onPaint) return;
    QPainter g(this);
    onPaint(g);
}

void FaceCanvas::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown && onMouseDown(event)) {
        event->accept();
        return;
    }
    // A press nobody consumed gets QWidget's default handling, which passes it to the parent.
    QWidget::mousePressEvent(event);
}

void FaceCanvas::enterEvent(QEnterEvent*) {
    if (onMouseEnter) onMouseEnter();
}

void FaceCanvas::leaveEvent(QEvent*) {
    if (onMouseExit) onMouseExit();
}
