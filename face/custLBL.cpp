#include "face/custLBL.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "face/FaceCanvas.h"

namespace {
// Whether the text can lie inside the box: no wider than it, and its ink
// (not the font's line, which is taller than the box at every scale) no
// wider and no taller, once moved by whole pixels.
bool FitsAtAll(const QFont& font, const QString& text, const QSizeF& box, qreal ratio) {
    const QRectF ink = custLBL::InkRect(font, text, box, ratio);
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

QRectF custLBL::InkRect(const QFont& font, const QString& text, const QSizeF& box, qreal ratio) {
    // Found on the drawn pixels: the metrics of the label's font know
    // nothing of the glyphs other fonts stand in with (an integral sign is
    // taller in them than in the font that draws it). Drawn at the device's
    // pixels, as the label is, and taken to the logical pixels they touch.
    const QFontMetricsF m(font);
    const int margin = static_cast<int>(std::ceil(std::max(m.height(), m.horizontalAdvance(text)))) + 2;
    const QSize inside = box.toSize();
    QImage canvas(DevicePixels(inside + QSize(2 * margin, 2 * margin), ratio), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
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
    const auto low = [&](int v) { return std::floor(v / ratio) - margin; };
    const auto high = [&](int v) { return std::ceil((v + 1) / ratio) - margin; };
    return QRectF(QPointF(low(left), low(top)), QPointF(high(right), high(bottom)));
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

custLBL::Fitted custLBL::Fit(const QFont& font, const QString& text, const QSizeF& box, qreal ratio) {
    if (text.isEmpty()) return {font, {}};
    Fitted fitted{font, {}};
    if (!FitsAtAll(font, text, box, ratio)) {
        const QFontMetricsF m(font);
        const QRectF ink = InkRect(font, text, box, ratio);
        const double wide = box.width() / std::max({1.0, m.horizontalAdvance(text), ink.width()});
        const double tall = box.height() / std::max(1.0, ink.height());
        double size = font.pointSizeF() * std::min(wide, tall);
        // Hinting keeps the ink from shrinking exactly in proportion.
        for (int i = 0; i < 40 && size > 0.5; ++i, size *= 0.97) {
            fitted.font.setPointSizeF(size);
            if (FitsAtAll(fitted.font, text, box, ratio)) break;
        }
    }
    // Moved by whole pixels, so that the ink is drawn as it was measured.
    const QRectF ink = InkRect(fitted.font, text, box, ratio);
    fitted.shift = QPoint(Into(ink.left(), ink.right(), box.width()), Into(ink.top(), ink.bottom(), box.height()));
    return fitted;
}

void custLBL::paintEvent(QPaintEvent*) {
    // As the label draws its text, where it fits.
    const QRect box = contentsRect();
    const qreal ratio = devicePixelRatio();
    if (fittedText_ != text() || fittedBox_ != box.size() || fittedFrom_ != font() || fittedRatio_ != ratio) {
        fitted_ = Fit(font(), text(), QSizeF(box.size()), ratio);
        fittedText_ = text();
        fittedBox_ = box.size();
        fittedFrom_ = font();
        fittedRatio_ = ratio;
    }
    QPainter g(this);
    g.setFont(fitted_.font);
    g.setPen(palette().color(foregroundRole()));
    // Not cut to the moved box: the ink was moved to lie inside the label.
    g.drawText(box.translated(fitted_.shift), static_cast<int>(alignment()) | Qt::TextDontClip, text());
}
