#include "face/Resources.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QRegion>
#include <QSvgRenderer>

#include "face/VectorPicture.h"

namespace Resources {
namespace {
// The vector source of a picture, recorded once; none for a picture
// without one. The start-up records some on a thread of its own (Prepare)
// while the main thread may record others, so each is recorded under its
// own once-flag.
const VectorPicture* Vector(const QString& name) {
    struct Held {
        std::once_flag once;
        std::unique_ptr<VectorPicture> picture;
    };
    static std::mutex lock;
    static std::map<QString, Held> held;  // its elements never move
    Held* h = nullptr;
    {
        const std::lock_guard<std::mutex> guard(lock);
        h = &held[name];
    }
    std::call_once(h->once, [h, &name] {
        QSvgRenderer svg(QStringLiteral(":/") + name + QStringLiteral(".svg"));
        if (svg.isValid()) h->picture = std::make_unique<VectorPicture>(svg);
    });
    return h->picture.get();
}

QImage Load(const QString& name) {
    if (const VectorPicture* vector = Vector(name)) {
        QImage image(vector->Size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter g(&image);
        vector->Draw(g, QRectF(QPointF(0, 0), QSizeF(vector->Size())));
        return image;
    }
    return QImage(QStringLiteral(":/") + name + QStringLiteral(".png"));
}
}  // namespace

const QImage& Picture(const QString& name) {
    static std::map<QString, QImage> held;
    QImage& picture = held[name];
    if (picture.isNull()) picture = Load(name);
    return picture;
}

namespace {
// The thread of Prepare. It must be done before the application object
// goes, since it draws with the application's fonts.
struct Preparing {
    bool started = false;
    std::thread thread;
    void Finish() {
        if (thread.joinable()) thread.join();
    }
    ~Preparing() { Finish(); }
};
Preparing preparing;

// The threads draw with the application's fonts: they are waited for when
// the application object is destroyed, first thing, fonts still there.
void FinishAtTheEnd() {
    static const bool once = [] {
        qAddPostRoutine([] { FinishPreparing(); });
        return true;
    }();
    (void)once;
}

std::map<QString, QImage>& Rasters() {
    static std::map<QString, QImage> held;
    return held;
}
}  // namespace

void Draw(const QString& name, QPainter& g, const QRectF& target) {
    if (const VectorPicture* vector = Vector(name)) {
        vector->Draw(g, target);
        return;
    }
    const QImage& full = Picture(name);
    if (full.isNull()) return;
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, full, QRectF(full.rect()));
    g.restore();
}

namespace {
// Whether every pixel of the image is opaque.
bool AllOpaque(const QImage& image) {
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb all = 0xFF000000u;
        for (int x = 0; x < w; ++x) all &= line[x];
        if (qAlpha(all) != 255) return false;
    }
    return true;
}

// A picture drawn into a raster: over the whole of it, or only inside a
// clip (in the raster's pixels).
struct Layer {
    QString name;
    std::optional<QRegion> clip;
};

void DrawLayers(const std::vector<Layer>& layers, QPainter& g, const QRectF& whole) {
    for (const Layer& layer : layers) {
        g.save();
        if (layer.clip) g.setClipRegion(*layer.clip);
        Draw(layer.name, g, whole);
        g.restore();
    }
}

// Clears the raster and draws the layers over it, one after the other.
// Vector pictures are drawn in bands by several threads at once (each
// clearing and checking its own band): at full scale a keyboard is two
// million pixels of gradients and outlines, and the face waits for it. An
// opaque result is marked so: copying it is a plain copy of its pixels,
// much cheaper than blending it over what lies below.
void Rasterise(const std::vector<Layer>& layers, QImage& raster) {
    bool vectors = true;
    for (const Layer& layer : layers) vectors = vectors && Vector(layer.name);
    const QRectF whole(QPointF(0, 0), QSizeF(raster.size()));
    const int bands = vectors && raster.height() >= 256 ? 4 : 1;
    bool opaque = true;
    if (bands == 1) {
        raster.fill(Qt::transparent);
        {
            QPainter g(&raster);
            DrawLayers(layers, g, whole);
        }
        opaque = AllOpaque(raster);
    } else {
        uchar* bits = raster.bits();  // detached here, once, not in the threads
        std::vector<std::thread> threads;
        std::vector<char> opaqueBand(static_cast<std::size_t>(bands), 0);
        for (int b = 0; b < bands; ++b) {
            const int top = raster.height() * b / bands, bottom = raster.height() * (b + 1) / bands;
            threads.emplace_back([&raster, &opaqueBand, &layers, bits, whole, b, top, bottom] {
                QImage band(bits + static_cast<qsizetype>(top) * raster.bytesPerLine(), raster.width(), bottom - top,
                            raster.bytesPerLine(), raster.format());
                band.fill(Qt::transparent);
                {
                    QPainter g(&band);
                    g.translate(0, -top);
                    DrawLayers(layers, g, whole);
                }
                opaqueBand[static_cast<std::size_t>(b)] = AllOpaque(band);
            });
        }
        for (std::thread& t : threads) t.join();
        for (char o : opaqueBand) opaque = opaque && o;
    }
    if (opaque) raster.reinterpretAsFormat(QImage::Format_RGB32);
}

void Rasterise(const QString& name, QImage& raster) { Rasterise({{name, std::nullopt}}, raster); }

// A raster being drawn on a thread of its own, for PictureAt to take.
struct Pending {
    QSize size;
    QImage raster;
    bool drawn = false;  // false: the picture has no vector source
    std::thread thread;
    ~Pending() {
        if (thread.joinable()) thread.join();
    }
};

std::map<QString, std::unique_ptr<Pending>>& PendingRasters() {
    static std::map<QString, std::unique_ptr<Pending>> pending;
    return pending;
}

// The raster on its way for that name, waited for and taken; a null image
// when none is, or it has another size.
QImage TakePending(const QString& name, QSize size) {
    auto& pending = PendingRasters();
    const auto it = pending.find(name);
    if (it == pending.end()) return {};
    Pending& p = *it->second;
    if (p.thread.joinable()) p.thread.join();
    QImage raster = p.drawn && p.size == size ? std::move(p.raster) : QImage();
    pending.erase(it);
    return raster;
}
}  // namespace

const QImage& PictureAt(const QString& name, QSize size) {
    static const QImage none;
    if (size.isEmpty()) return none;
    QImage& raster = Rasters()[name];
    if (raster.size() != size) {
        raster = TakePending(name, size);
        if (raster.isNull()) {
            raster = QImage(size, QImage::Format_ARGB32_Premultiplied);
            Rasterise(name, raster);
        }
    } else {
        TakePending(name, QSize());  // one for another size is not wanted now
    }
    return raster;
}

const QImage& InlaidAt(const QString& base, const QString& inlay, const QRegion& where, QSize size) {
    static const QImage none;
    if (size.isEmpty()) return none;
    const QString name = InlaidName(base, inlay);
    static std::map<QString, QRegion> drawnWhere;
    QImage& raster = Rasters()[name];
    QRegion& drawn = drawnWhere[name];
    if (raster.size() != size || drawn != where) {
        raster = QImage(size, QImage::Format_ARGB32_Premultiplied);
        Rasterise({{base, std::nullopt}, {inlay, where}}, raster);
        drawn = where;
    }
    return raster;
}

QString InlaidName(const QString& base, const QString& inlay) { return base + QLatin1Char('+') + inlay; }

void PictureSoon(const QString& name, QSize size) {
    if (size.isEmpty()) return;
    if (const auto held = Rasters().find(name); held != Rasters().end() && held->second.size() == size) return;
    auto& pending = PendingRasters();
    if (const auto it = pending.find(name); it != pending.end()) {
        if (it->second->size == size) return;
        TakePending(name, QSize());
    }
    FinishAtTheEnd();
    auto p = std::make_unique<Pending>();
    p->size = size;
    Pending* at = p.get();
    // Pictures without a vector source are loaded by the main thread only.
    p->thread = std::thread([at, name] {
        if (!Vector(name)) return;
        at->raster = QImage(at->size, QImage::Format_ARGB32_Premultiplied);
        Rasterise(name, at->raster);
        at->drawn = true;
    });
    pending.emplace(name, std::move(p));
}

void ReleaseRaster(const QString& name) {
    TakePending(name, QSize());
    Rasters().erase(name);
}

QStringList HeldRasters() {
    QStringList names;
    for (const auto& [name, raster] : Rasters()) names.append(name);
    return names;
}

void Prepare(const QStringList& names) {
    if (preparing.started) return;  // once per run
    preparing.started = true;
    preparing.thread = std::thread([names] {
        for (const QString& name : names) Vector(name);
    });
    FinishAtTheEnd();
}

void FinishPreparing() {
    preparing.Finish();
    while (!PendingRasters().empty()) TakePending(PendingRasters().begin()->first, QSize());
}

#define QX9_PICTURE(name) \
    const QImage& name() { return Picture(QStringLiteral(#name)); }
QX9_PICTURE(d00)
QX9_PICTURE(d01)
QX9_PICTURE(d02)
QX9_PICTURE(d03)
QX9_PICTURE(d04)
QX9_PICTURE(d05)
QX9_PICTURE(d06)
QX9_PICTURE(d07)
QX9_PICTURE(d08)
QX9_PICTURE(d09)
QX9_PICTURE(dminus)
QX9_PICTURE(cA)
QX9_PICTURE(cB)
QX9_PICTURE(cC)
QX9_PICTURE(cD)
QX9_PICTURE(cE)
QX9_PICTURE(ciu)
QX9_PICTURE(cnu)
QX9_PICTURE(cP)
QX9_PICTURE(cru)
QX9_PICTURE(cuu)
QX9_PICTURE(ccd)
QX9_PICTURE(cod)
QX9_PICTURE(crd)
QX9_PICTURE(cBlank)
QX9_PICTURE(dpoint)
QX9_PICTURE(dcoma)
QX9_PICTURE(KxNxN)
QX9_PICTURE(KxUxN)
QX9_PICTURE(KxNxF)
QX9_PICTURE(KxUxF)
QX9_PICTURE(KxNxG)
QX9_PICTURE(KxUxG)
QX9_PICTURE(DspFrm)
QX9_PICTURE(buBlack)
QX9_PICTURE(buGreen)
#undef QX9_PICTURE

// The sounds are the sound module's (app/sound/Sounds.cpp).
}  // namespace Resources
