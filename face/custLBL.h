#pragma once
// An annunciator label of the face: it carries its design rectangle and its
// design text size; the layout scales both. A text that would not fit the
// label at that size (the longer prompts, or the underscore below the
// baseline on a small face) is drawn smaller, so it is always seen whole.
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

    // The font the text is drawn with: the label's font, made smaller where
    // the text's ink would reach past the box (an underscore's descent
    // included) or the text is wider than the box.
    static QFont FittedFont(const QFont& font, const QString& text, const QSizeF& box);
    // Where the text's ink lies when drawn centred in a box of that size.
    static QRectF InkRect(const QFont& font, const QString& text, const QSizeF& box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float textSize_ = 46.0f;
    // The last fitted font and what it was fitted for.
    QFont fitted_;
    QString fittedText_;
    QSize fittedBox_;
    QFont fittedFrom_;
};
