#pragma once
// The display line reduced to the display's size, pixel for pixel what a
// smooth reduction of DisplayRender::Render gives, at a fraction of its
// cost per key.
//
// A smooth reduction is local: a pixel of the result depends only on the
// picture's columns under it and one result column to either side. The
// glyphs stand apart (their strokes keep a margin inside their cells), so
// at the display's sizes no result column sees two glyphs, and the line's
// reduction is the glyphs' reductions side by side. Each glyph is reduced
// once for its place (all its places a pitch apart at once) and kept for
// the size; where two glyphs would meet under one result column, at a
// size met for the first time, and on a display wider than the reach was
// measured for, the whole line is reduced. The glyphs are kept as long as
// the size and the digit count hold: they are at most the display's
// alphabet at its places, so a size's lines soon cost no reduction at all.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

namespace DisplayRender {
struct Placed;

class Reducer {
public:
    // Render(text, nDigits) reduced to size (IgnoreAspectRatio,
    // SmoothTransformation), in Format_ARGB32_Premultiplied.
    QImage Reduced(const std::string& text, std::int64_t nDigits, QSize size);

    // How many glyphs are kept reduced (each at all its places a pitch apart).
    std::size_t Kept() const { return spread_.size(); }
    // The memory they take, in bytes.
    qsizetype KeptBytes() const;
    // How many smooth reductions it has made, of whole lines and of glyphs.
    std::size_t Reductions() const { return reductions_; }
    // Lets go of the kept glyphs: the display is shown at another size.
    void Forget();

private:
    // A glyph drawn at every place x + k * pitch of the line, reduced; of
    // the result only the columns each place reaches are kept.
    using Key = std::tuple<QString, int, int, int, int>;  // glyph, x modulo the pitch, y, w, h
    struct Strip {
        int x = 0;   // the glyph's place
        int lo = 0;  // the first result column it reaches
        QImage pixels;
    };
    struct Held {
        std::vector<Strip> strips;
    };
    static Key KeyOf(const Placed& p);
    // A kept glyph; null if none.
    const Held* Find(const Key& key) const;
    // A glyph reduced anew; null where its copies would not stand apart.
    const Held* Make(const Key& key, std::int64_t nDigits);
    // The line reduced whole.
    QImage Whole(const std::vector<Placed>& placed, std::int64_t nDigits, QSize size);

    QSize size_;
    int lineWidth_ = 0;
    std::map<Key, Held> spread_;
    std::size_t reductions_ = 0;
};
}  // namespace DisplayRender
