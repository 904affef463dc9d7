#pragma once
// One calculator key on the face. It cuts its face out of the whole-keyboard
// picture at its design rectangle, so its labels light together with the
// keyboard's; while `down` is set it is drawn darkened. Presses and releases
// go to the face's handlers with the key's index.
#include <cstdint>
#include <functional>

#include <QWidget>

class QPainter;

class KbdKeyMaster : public QWidget {
public:
    KbdKeyMaster(int index, QWidget* parent);

    int Index() const { return index_; }

    std::int64_t oX = 0;
    std::int64_t oY = 0;  // on the design face; the keyboard starts at 440
    std::int64_t oW = 0;
    std::int64_t oH = 0;
    std::int64_t Code = 0;
    bool down = false;

    // The keyboard picture's size and this key's place on it, in window
    // pixels; the face's layout sets them (at first the design values).
    QSize keyboardSize{2400, 960};
    QPoint onKeyboard;

    // Set by the face: called with the key's index.
    std::function<bool(int)> onMouseDown;
    std::function<void(int)> onMouseUp;

    // Draws the key face into a w x h area: the w x h part of the keyboard
    // picture at the key's place, pixel for pixel (the device's pixels).
    void Paint(QPainter& g, int w, int h) const;
    // Whether the key on screen already shows what it would paint now, with
    // its face cut from the keyboard picture of that name: a key that does
    // need not be painted again.
    bool Shows(const QString& keyFace) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    // What the key's last paint on screen drew: the keyboard picture its
    // face came from (empty before the first paint), the pressed look and
    // the size.
    QString paintedFace_;
    bool paintedDown_ = false;
    QSize paintedSize_;
    // The button whose press reached the face; its release is the key's
    // release, so every press is followed by exactly one release.
    Qt::MouseButton pressedBy_ = Qt::NoButton;
};
