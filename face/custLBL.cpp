#include "face/custLBL.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace {
// Whether every drawn pixel of the text, centred in the box as paintEvent
// draws it, lies inside the box. The font's line is taller than the box at
// every scale, but most texts have no ink in its extremes; only the ink
// (an underscore's descent, a wide prompt) decides.
bool Fits(const QFont& font, const QString& text, const QSizeF& box) {
    const QFontMetricsF m(font);
    const QRectF ink = custLBL::InkRect(font, text, box);
    return m.horizontalAdvance(text) <= box.width() && ink.top() >= 0 && ink.bottom() <= box.height();
}
}  // namespace

QRectF custLBL::InkRect(const QFont& font, const QString& text, const QSizeF& box) {
    const QFontMetricsF m(font);
    const double baseline = (box.height() - m.height()) / 2 + m.ascent();
    return m.tightBoundingRect(text).translated(0, baseline);
}

custLBL::custLBL(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    // Clicks pass through to the display below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(1, 1, 1));
    setPalette(pal);
    SetTextSize(FontSize);
}

void custLBL::SetTextSize(float pixels) {
    textSize_ = pixels;
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(true);
    font.setItalic(false);
    font.setUnderline(false);
    // QFont pixel sizes are whole numbers; a point size keeps the fraction.
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    font.setPointSizeF(pixels > 0 ? pixels * 72.0 / dpi : 1.0);
    setFont(font);
}

QFont custLBL::FittedFont(const QFont& font, const QString& text, const QSizeF& box) {
    if (text.isEmpty() || Fits(font, text, box)) return font;
    const QFontMetricsF m(font);
    const QRectF ink = InkRect(font, text, box);
    const double wide = box.width() / std::max(1.0, m.horizontalAdvance(text));
    // The ink's lowest and highest points move towards the centre in
    // proportion to the size.
    const double reach = std::max(box.height() / 2 - ink.top(), ink.bottom() - box.height() / 2);
    const double tall = box.height() / 2 / std::max(1.0, reach);
    QFont smaller = font;
    double size = font.pointSizeF() * std::min(wide, tall);
    // Hinting keeps the metrics from shrinking exactly in proportion.
    for (int i = 0; i < 40 && size > 0.5; ++i, size *= 0.97) {
        smaller.setPointSizeF(size);
        if (Fits(smaller, text, box)) break;
    }
    return smaller;
}

void custLBL::paintEvent(QPaintEvent*) {
    // As the label draws its text, with a font that fits.
    const QRect box = contentsRect();
    if (fittedText_ != text() || fittedBox_ != box.size() || fittedFrom_ != font()) {
        fitted_ = FittedFont(font(), text(), QSizeF(box.size()));
        fittedText_ = text();
        fittedBox_ = box.size();
        fittedFrom_ = font();
    }
    QPainter g(this);
    g.setFont(fitted_);
    g.setPen(palette().color(foregroundRole()));
    g.drawText(box, static_cast<int>(alignment()), text());
}
