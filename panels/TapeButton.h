#pragma once
// The tape's push buttons: a cap picture (three slices, the middle one
// stretched) with a centred title, a selected look for toggle use and a
// dark overlay while held down. Without the cap pictures it draws a plain
// rounded cap.
#include <QColor>
#include <QString>
#include <QWidget>

class TapeButton : public QWidget {
    Q_OBJECT
public:
    TapeButton(const QString& title, const QString& normalPicture, const QString& selectedPicture,
               QWidget* parent = nullptr);

    bool bSelect() const { return bSelect_; }
    void setSelect(bool on);
    bool down() const { return down_; }
    void setDown(bool on);
    QString title() const { return title_; }
    void setFrameColor(const QColor& c);
    QColor frameColor() const { return frameColor_; }

signals:
    // The owner does the button's work on the press.
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString title_;
    QString normalPicture_;
    QString selectedPicture_;
    QColor titleColor_{250, 250, 250};
    QColor frameColor_{150, 150, 150};
    bool bSelect_ = false;
    bool down_ = false;
};
