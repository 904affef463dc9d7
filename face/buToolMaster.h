#pragma once
// The system's own push button: a cap picture in three slices (the middle
// one stretched) with a centred title, a selected look for toggle use and a
// dark overlay while held. Its child canvas does all the drawing. The owner
// handles the press (onMouseDown): it plays the click, sets `down`,
// repaints and does the button's work.
#include <cstdint>
#include <functional>

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class FaceCanvas;
class QPainter;

class buToolMaster : public QWidget {
public:
    explicit buToolMaster(QWidget* parent = nullptr);

    bool bSelect = false;
    std::int64_t oFontSize = 14;
    QString TitleNormal;
    QImage pNormal;
    QImage pSelected;
    QString Speak;  // a description of the button for the owner's speech
    QColor TitleColorNormal = Qt::white;
    QColor TitleColorSelected = Qt::white;
    bool down = false;
    QString TitleSelected;
    QColor frameColor = QColor(150, 150, 150);
    // The owner uses the selected state as an on/off switch (a screen
    // reader reads the button as a toggle with that state).
    bool Toggles = false;

    // The owner's press handler; true claims the release.
    std::function<bool()> onMouseDown;

    FaceCanvas* buCanvas() const { return buCanvas_; }

    // Sets the selected state and shows it.
    void Select(bool selected);

    // Draws the button into a W x H area.
    void buCanvas_Paint(QPainter& g, int W, int H) const;
    void MouseEnter();
    void MouseExit();
    void MouseUp();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    FaceCanvas* buCanvas_;
};
