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
// the size; where two glyphs would meet under one result column, and at a
// size met for the first time, the whole line is reduced.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include <QImage>
#include <QSize>
#include <QString>

namespace DisplayRender {
class Reducer {
public:
    // Render(text, nDigits) reduced to size (IgnoreAspectRatio,
    // SmoothTransformation), in Format_ARGB32_Premultiplied.
    QImage Reduced(const std::string& text, std::int64_t nDigits, QSize size);

    // How many reduced glyph spreads are kept.
    std::size_t Kept() const { return spread_.size(); }

private:
    // A glyph drawn at every place x + k * pitch of the line, reduced.
    using Key = std::tuple<QString, int, int, int, int>;  // glyph, x modulo the pitch, y, w, h
    struct Held {
        QImage picture;
        std::list<Key>::iterator used;
    };
    // A kept spread, now the most recently used; null if none.
    const QImage* Find(const Key& key);
    // A new spread, keeping at least the keep most recently used; null
    // where its copies would not stand apart.
    const QImage* Make(const Key& key, std::int64_t nDigits, std::size_t keep);
    void Forget();

    QSize size_;
    int lineWidth_ = 0;
    std::map<Key, Held> spread_;
    std::list<Key> lastUsed_;  // the most recently used first
    qsizetype bytes_ = 0;
};
}  // namespace DisplayRender
