#pragma once
// The display line drawn from glyph pictures, one glyph per character, in
// the manner of a segment display. Cells are 80 x 120 at a pitch of 100;
// the sign position takes 80 when it holds no digit or letter; the point
// and the comma are marks drawn into the gap left of the next cell.
#include <cstdint>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

namespace DisplayRender {
inline constexpr int kPitch = 100;  // from one cell to the next, in picture pixels

struct Placed {
    QString glyph;  // picture name ("d07", "dpoint", "cBlank", ...)
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The picture name for one character; cBlank for any character without a
// glyph of its own.
QString GlyphFor(char32_t c);

// Where every character of the UTF-8 text goes, in picture pixels.
std::vector<Placed> Arrange(const std::string& text);

// The picture's width for nDigits digits.
int LineWidth(std::int64_t nDigits);

// A new transparent picture nDigits x 100 + 80 by 138 holding the text;
// what falls beyond its right edge is cut off.
QImage Render(const std::string& text, std::int64_t nDigits);

// The same picture holding glyphs placed at will.
QImage Render(const std::vector<Placed>& placed, std::int64_t nDigits);
}  // namespace DisplayRender
