#include "face/custLBL.h"

#include <QFont>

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
