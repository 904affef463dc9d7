#include "face/DisplayReduction.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

#include "face/DisplayRender.h"
#include "face/Resources.h"

namespace DisplayRender {
namespace {
QImage Smooth(const std::vector<Placed>& placed, std::int64_t nDigits, QSize size) {
    return Render(placed, nDigits).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The glyph's columns that hold ink when it is drawn w x h, as
// [first, end); first == end for a glyph without ink.
std::pair<int, int> InkedColumns(const QString& glyph, int w, int h) {
    static std::map<std::tuple<QString, int, int>, std::pair<int, int>> known;
    const auto key = std::make_tuple(glyph, w, h);
    if (auto it = known.find(key); it != known.end()) return it->second;
    const QImage& picture = Resources::Picture(glyph);
    if (picture.isNull()) return {0, 0};  // not remembered: it may load later
    // Drawn as the line draws it, so that the ink is the line's ink.
    QImage pic(w, h, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    {
        QPainter g(&pic);
        g.drawImage(QRect(0, 0, w, h), picture, QRect(0, 0, w, h));
    }
    int first = w, last = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(pic.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (row[x] != 0) first = std::min(first, x), last = std::max(last, x);
    }
    return known[key] = last < first ? std::pair{0, 0} : std::pair{first, last + 1};
}

// The result columns [lo, hi] that a glyph's ink can change; none when lo >
// hi. Besides the result columns over the ink, the reduction reads one more
// on either side (measured for every result width from 150 to 2400 on
// lines of 10, 12 and 16 digits, up to 2.2 times the line's width; the
// tests hold it to that).
struct Reach {
    int lo = 1, hi = 0;
    bool None() const { return lo > hi; }
};

Reach ReachOf(const Placed& p, int lineWidth, int width) {
    const auto [first, end] = InkedColumns(p.glyph, p.w, p.h);
    const std::int64_t x0 = std::max(p.x + first, 0), x1 = std::min(p.x + end, lineWidth);
    if (x0 >= x1) return {};
    const auto under = [&](std::int64_t v) { return static_cast<int>(v / lineWidth); };
    return {std::max(under(x0 * width) - 1, 0), std::min(under(x1 * width - 1) + 1, width - 1)};
}

// Whether no result column is reached by two of the glyphs.
bool Apart(std::vector<Reach> reaches) {
    std::erase_if(reaches, [](const Reach& r) { return r.None(); });
    std::sort(reaches.begin(), reaches.end(), [](const Reach& a, const Reach& b) { return a.lo < b.lo; });
    for (std::size_t i = 1; i < reaches.size(); ++i)
        if (reaches[i].lo <= reaches[i - 1].hi) return false;
    return true;
}

int Residue(int x) { return ((x % kPitch) + kPitch) % kPitch; }
}  // namespace

Reducer::Key Reducer::KeyOf(const Placed& p) { return {p.glyph, Residue(p.x), p.y, p.w, p.h}; }

QImage Reducer::Whole(const std::vector<Placed>& placed, std::int64_t nDigits, QSize size) {
    ++reductions_;
    return Smooth(placed, nDigits, size);
}

QImage Reducer::Reduced(const std::string& text, std::int64_t nDigits, QSize size) {
    const std::vector<Placed> placed = Arrange(text);
    const int lineWidth = LineWidth(nDigits);
    // Past 2.2 times the line's width the reach was not measured.
    if (lineWidth == 0 || size.isEmpty() || std::int64_t(size.width()) * 5 > std::int64_t(lineWidth) * 11)
        return Whole(placed, nDigits, size);
    if (size != size_ || lineWidth != lineWidth_) {
        // A size seen once, as in a resize drag, is not worth a glyph's
        // reduction: each costs as much as the whole line.
        Forget();
        size_ = size;
        lineWidth_ = lineWidth;
        return Whole(placed, nDigits, size);
    }

    std::vector<Reach> reaches;
    for (const Placed& p : placed) reaches.push_back(ReachOf(p, lineWidth, size.width()));
    if (!Apart(reaches)) return Whole(placed, nDigits, size);

    // At most one glyph is made per line, so that a line costs at most two
    // reductions; a line still missing glyphs is reduced whole. The glyphs
    // stay for the size: they are at most the display's alphabet at its
    // places, so that once a size's lines have been shown no line of it
    // reduces anything again, at any size.
    std::vector<const Held*> held(placed.size(), nullptr);
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (!reaches[i].None() && !(held[i] = Find(KeyOf(placed[i])))) missing.push_back(i);
    if (!missing.empty()) {
        const Key key = KeyOf(placed[missing.front()]);
        const bool one = std::all_of(missing.begin(), missing.end(), [&](std::size_t i) { return KeyOf(placed[i]) == key; });
        const Held* made = Make(key, nDigits);
        if (!one || !made) return Whole(placed, nDigits, size);
        for (std::size_t i : missing) held[i] = made;
    }

    QImage line(size, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::transparent);
    const qsizetype pixel = sizeof(quint32);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (reaches[i].None()) continue;
        const auto& strips = held[i]->strips;
        const auto strip = std::find_if(strips.begin(), strips.end(), [&](const Strip& s) { return s.x == placed[i].x; });
        if (strip == strips.end()) return Whole(placed, nDigits, size);  // cannot happen: a place's reach is its own
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(line.scanLine(y) + strip->lo * pixel, strip->pixels.constScanLine(y),
                        strip->pixels.width() * pixel);
    }
    return line;
}

const Reducer::Held* Reducer::Find(const Key& key) const {
    auto it = spread_.find(key);
    return it == spread_.end() ? nullptr : &it->second;
}

const Reducer::Held* Reducer::Make(const Key& key, std::int64_t nDigits) {
    const auto& [glyph, residue, y, w, h] = key;
    std::vector<Placed> copies;
    for (int x = residue - kPitch; x < lineWidth_; x += kPitch)
        if (x + w > 0) copies.push_back({glyph, x, y, w, h});
    std::vector<Reach> reaches;
    for (const Placed& p : copies) reaches.push_back(ReachOf(p, lineWidth_, size_.width()));
    if (!Apart(reaches)) return nullptr;  // a face too small for its glyphs to stand apart

    const QImage spread = Whole(copies, nDigits, size_);
    Held& held = spread_[key];
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Reach r = reaches[i];
        if (r.None()) continue;
        held.strips.push_back({copies[i].x, r.lo, spread.copy(r.lo, 0, r.hi - r.lo + 1, size_.height())});
    }
    return &held;
}

void Reducer::Forget() {
    spread_.clear();
    size_ = QSize();
    lineWidth_ = 0;
}

qsizetype Reducer::KeptBytes() const {
    qsizetype bytes = 0;
    for (const auto& [key, held] : spread_)
        for (const Strip& strip : held.strips) bytes += strip.pixels.sizeInBytes();
    return bytes;
}
}  // namespace DisplayRender
