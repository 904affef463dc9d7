/*
 * Turns a display line into a picture in two steps: Arrange gives each character a glyph and a
 * place, and Render draws those places on a transparent image whose width follows from the digit
 * count. Places do not depend on that count, so the Reducer can also pass its own copies of a
 * glyph to Render.
 */
#include "face/DisplayRender.h"

#include <QPainter>
#include <algorithm>

#include "face/Resources.h"

namespace DisplayRender {
namespace {
constexpr int kCellW = 80, kCellH = 120, kSignAdvance = 80;
constexpr int kMarkW = 20, kMarkH = 36, kMarkTop = 92;
constexpr int kHeight = 138;
}  // namespace

QString GlyphFor(char32_t c) {
    // The digit ends the picture's name: '7' gives d07.
    if (c >= U'0' && c <= U'9') return QStringLiteral("d0") + QChar(static_cast<char16_t>(c));
    switch (c) {
    case U'-': return QStringLiteral("dminus");
    case U'A': return QStringLiteral("cA");
    case U'B': return QStringLiteral("cB");
    case U'C': return QStringLiteral("cC");
    case U'D': return QStringLiteral("cD");
    case U'E': return QStringLiteral("cE");
    case U'I': return QStringLiteral("ciu");
    case U'N': return QStringLiteral("cnu");
    case U'P': return QStringLiteral("cP");
    case U'R': return QStringLiteral("cru");
    case U'U': return QStringLiteral("cuu");
    case U'c': return QStringLiteral("ccd");
    case U'o': return QStringLiteral("cod");
    case U'r': return QStringLiteral("crd");
    case U'.': return QStringLiteral("dpoint");
    case U',': return QStringLiteral("dcoma");
    default: return QStringLiteral("cBlank");
    }
}

std::vector<Placed> Arrange(const std::string& text) {
    std::vector<Placed> out;
    int x = 0;
    const QList<uint> chars = QString::fromStdString(text).toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const QString glyph = GlyphFor(c);
        if (c == U'.' || c == U',') {
            // A mark takes no cell and leaves x alone: in "-1.5" the point starts 20 pixels before
            // x = 80 + kPitch, where the 5 then goes.
            out.push_back({glyph, x - kMarkW, kMarkTop, kMarkW, kMarkH});
            continue;
        }
        out.push_back({glyph, x, 0, kCellW, kCellH});
        // The sign position is narrow unless a digit or letter stands there.
        const bool narrow = i == 0 && (c == U'-' || glyph == QLatin1String("cBlank"));
        x += narrow ? kSignAdvance : kPitch;
    }
    return out;
}

QImage Render(const std::string& text, std::int64_t nDigits) { return Render(Arrange(text), nDigits); }

// The sign cell is added even for zero digits; a negative sum becomes 0, which Reduced tests for.
int LineWidth(std::int64_t nDigits) { return std::max(0, static_cast<int>(nDigits) * kPitch + kSignAdvance); }

QImage Render(const std::vector<Placed>& placed, std::int64_t nDigits) {
    QImage pic(LineWidth(nDigits), kHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    pic.fill(Qt::transparent);
    QPainter g(&pic);
    for (const Placed& p : placed) {
        const QImage& glyph = Resources::Picture(p.glyph);
        if (glyph.isNull()) continue;  // a missing glyph leaves its cell unlit
        // Source and target sizes match, so nothing is scaled; InkedColumns draws the same way and
        // must stay in step.
        g.drawImage(QRect(p.x, p.y, p.w, p.h), glyph, QRect(0, 0, p.w, p.h));
    }
    return pic;
}
}  // namespace DisplayRender
