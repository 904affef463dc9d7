#include "face/FaceCanvas.h"

#include <QMouseEvent>
#include <QPainter>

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
    QWidget::mousePressEvent(event);
}

void FaceCanvas::enterEvent(QEnterEvent*) {
    if (onMouseEnter) onMouseEnter();
}

void FaceCanvas::leaveEvent(QEvent*) {
    if (onMouseExit) onMouseExit();
}
