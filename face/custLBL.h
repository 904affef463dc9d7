#pragma once
// An annunciator label of the face: it carries its design rectangle and its
// design text size; the layout scales both.
#include <cstdint>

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

private:
    float textSize_ = 46.0f;
};
