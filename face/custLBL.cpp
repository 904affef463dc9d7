#include "face/custLBL.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {
// Whether the text can lie inside the box: no wider than it, and its ink
// (not the font's line, which is taller than the box at every scale) no
// wider and no taller, once moved by whole pixels.
bool FitsAtAll(const QFont& font, const QString& text, const QSizeF& box) {
    const QRectF ink = custLBL::InkRect(font, text, box);
    return QFontMetricsF(font).horizontalAdvance(text) <= box.width() && ink.width() <= box.width() &&
           ink.height() <= box.height();
}

// How far the ink [from, to) must move to lie inside [0, size).
int Into(double from, double to, double size) {
    if (from < 0) return static_cast<int>(-from);
    if (to > size) return -static_cast<int>(to - size);
    return 0;
}
}  // namespace

QRectF custLBL::InkRect(const QFont& font, const QString& text, const QSizeF& box) {
    // Found on the drawn pixels: the metrics of the label's font know
    // nothing of the glyphs other fonts stand in with (an integral sign is
    // taller in them than in the font that draws it).
    const QFontMetricsF m(font);
    const int margin = static_cast<int>(std::ceil(std::max(m.height(), m.horizontalAdvance(text)))) + 2;
    const QSize inside = box.toSize();
    QImage canvas(inside + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter g(&canvas);
        g.setFont(font);
        g.setPen(Qt::black);
        g.drawText(QRect(QPoint(margin, margin), inside), Qt::AlignCenter | Qt::TextDontClip, text);
    }
    int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(row[x]) > 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    if (right < left) return {};
    return QRectF(left - margin, top - margin, right - left + 1, bottom - top + 1);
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

custLBL::Fitted custLBL::Fit(const QFont& font, const QString& text, const QSizeF& box) {
    if (text.isEmpty()) return {font, {}};
    Fitted fitted{font, {}};
    if (!FitsAtAll(font, text, box)) {
        const QFontMetricsF m(font);
        const QRectF ink = InkRect(font, text, box);
        const double wide = box.width() / std::max({1.0, m.horizontalAdvance(text), ink.width()});
        const double tall = box.height() / std::max(1.0, ink.height());
        double size = font.pointSizeF() * std::min(wide, tall);
        // Hinting keeps the ink from shrinking exactly in proportion.
        for (int i = 0; i < 40 && size > 0.5; ++i, size *= 0.97) {
            fitted.font.setPointSizeF(size);
            if (FitsAtAll(fitted.font, text, box)) break;
        }
    }
    // Moved by whole pixels, so that the ink is drawn as it was measured.
    const QRectF ink = InkRect(fitted.font, text, box);
    fitted.shift = QPoint(Into(ink.left(), ink.right(), box.width()), Into(ink.top(), ink.bottom(), box.height()));
    return fitted;
}

void custLBL::paintEvent(QPaintEvent*) {
    // As the label draws its text, where it fits.
    const QRect box = contentsRect();
    if (fittedText_ != text() || fittedBox_ != box.size() || fittedFrom_ != font()) {
        fitted_ = Fit(font(), text(), QSizeF(box.size()));
        fittedText_ = text();
        fittedBox_ = box.size();
        fittedFrom_ = font();
    }
    QPainter g(this);
    g.setFont(fitted_.font);
    g.setPen(palette().color(foregroundRole()));
    // Not cut to the moved box: the ink was moved to lie inside the label.
    g.drawText(box.translated(fitted_.shift), static_cast<int>(alignment()) | Qt::TextDontClip, text());
}
