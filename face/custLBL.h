#pragma once
// An annunciator label of the face: it carries its design rectangle and its
// design text size; the layout scales both. Every text keeps that size; one
// whose ink would cross the label's edges when centred (a descent, an
// underscore, an integral sign) is moved to lie inside, and only one that
// would not fit the label at all (wider than it, or its ink taller) is
// drawn smaller, so it is always seen whole.
#include <cstdint>

#include <QFont>
#include <QLabel>

class custLBL : public QLabel {
public:
    custLBL(const QString& text, QWidget* parent);

    std::int64_t oX = 0;
    std::int64_t oY = 0;
    std::int64_t oH = 0;
    std::int64_t oW = 0;
    float FontSize = 46.0f;  // design text size, in pixels

    // The text size in window pixels; fractional sizes are kept (13.8 at
    // scale 0.3), not rounded to whole pixels.
    float TextSize() const { return textSize_; }
    void SetTextSize(float pixels);

    // How the text is drawn in a box of that size, on a device of that
    // pixel ratio: the label's font, made smaller only where the text
    // cannot lie inside the box at that size, and how far it is moved from
    // its centred place to lie inside.
    struct Fitted {
        QFont font;
        QPoint shift;
    };
    static Fitted Fit(const QFont& font, const QString& text, const QSizeF& box, qreal ratio = 1);
    // Where the text's ink lies when drawn centred in a box of that size, in
    // the whole logical pixels it touches.
    static QRectF InkRect(const QFont& font, const QString& text, const QSizeF& box, qreal ratio = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float textSize_ = 46.0f;
    // The last fitted font and what it was fitted for.
    Fitted fitted_;
    QString fittedText_;
    QSize fittedBox_;
    QFont fittedFrom_;
    qreal fittedRatio_ = 0;
};
