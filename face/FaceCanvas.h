#pragma once
// The face's drawing surfaces. A canvas paints and answers the mouse
// through handlers that its owner (the face panel) fills in, so the
// behaviour lives in the panel's handlers rather than in many subclasses.
#include <cstdint>
#include <functional>

#include <QWidget>

class QMouseEvent;
class QPainter;

// The device pixels that a logical size covers at a device pixel ratio.
// The face's rasters are drawn at these, not stretched from the logical
// size, so that a high-density screen shows them as sharp as a plain one;
// at a ratio of 1 they are the logical size itself.
QSize DevicePixels(QSize logical, qreal ratio);

class FaceCanvas : public QWidget {
public:
    explicit FaceCanvas(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    // Returns true when the press is consumed.
    std::function<bool(QMouseEvent*)> onMouseDown;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A canvas that carries its rectangle on the 2400 x 1400 design face.
class imgCanvas : public FaceCanvas {
public:
    using FaceCanvas::FaceCanvas;
    std::int64_t oX = 0;
    std::int64_t oY = 0;
    std::int64_t oH = 0;
    std::int64_t oW = 0;
};
