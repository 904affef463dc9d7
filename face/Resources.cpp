#include "face/Resources.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>

#include "face/VectorPicture.h"

namespace Resources {
namespace {
// The parts of the store that only the GUI thread may use.
void AssertGuiThread() {
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
}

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

// A raster and what it shows: one picture, or a base with an inlay drawn
// inside `where` (in the raster's pixels).
struct Wanted {
    QString base;
    QString inlay;  // empty: the base alone
    QRegion where;
    QSize size;
    bool operator==(const Wanted&) const = default;
};

// A raster being drawn by the pool. Vector pictures are drawn in bands by
// several threads at once (each clearing and checking its own band): at
// full scale a keyboard is two million pixels of gradients and outlines.
// The last band to end completes the raster.
struct Job {
    static constexpr int kBands = 4;
    explicit Job(const Wanted& w)
        : wanted(w), raster(w.size, QImage::Format_ARGB32_Premultiplied), bits(raster.bits()) {}
    const Wanted wanted;
    // Its vector sources, found once before the bands start.
    const VectorPicture* base = nullptr;
    const VectorPicture* inlay = nullptr;
    QImage raster;
    // Its pixels, taken (and detached) here once: bits() of the raster in
    // each band would detach it from several threads at once.
    uchar* const bits;
    std::atomic<bool> cancelled{false};  // set when nobody wants it any more
    std::atomic<int> bandsLeft{kBands};
    std::array<std::atomic<bool>, kBands> opaqueBand{};
    bool drawn = false;  // false: not every picture has a vector source
    std::atomic<bool> done{false};
    // GUI thread only: a stand-in was shown meanwhile, and what to call
    // once the raster takes its place.
    bool standInShown = false;
    std::function<void()> whenDrawn;
};

// Every raster of the face, the work on its way and the threads doing it,
// in one object: its end cancels the work and waits for the threads
// before anything they use goes.
class Store {
public:
    Store();
    ~Store() { Finish(); }

    const VectorPicture* Vector(const QString& name);  // any thread
    const QImage& At(const Wanted& w, bool standIn);
    void Soon(const Wanted& w, std::function<void()> whenDrawn);
    void Release(const QString& name);
    QStringList Held() const;
    QStringList Pending() const;
    void Prepare(const QStringList& names);
    void Finish();
    void Draw(const QString& name, QPainter& g, const QRectF& target, const std::atomic<bool>* stop);

private:
    struct Kept {
        QImage raster;
        Wanted wanted;
        QImage stretched;  // the raster at another size, while that size is drawn
    };
    struct Recorded {
        std::once_flag once;
        std::unique_ptr<VectorPicture> picture;
    };
    static QString NameOf(const Wanted& w) { return w.inlay.isEmpty() ? w.base : InlaidName(w.base, w.inlay); }
    // Finds the job's vector sources; false unless every picture has one.
    bool FindVectors(Job& job) {
        job.base = Vector(job.wanted.base);
        job.inlay = job.wanted.inlay.isEmpty() ? nullptr : Vector(job.wanted.inlay);
        return job.base && (job.wanted.inlay.isEmpty() || job.inlay);
    }
    bool DrawRows(Job& job, int top, int bottom, const std::atomic<bool>* stop);
    void RunBand(const std::shared_ptr<Job>& job, int band);
    void Start(const std::shared_ptr<Job>& job, bool fromHere);
    void Drawn(const QString& name, const std::shared_ptr<Job>& job);
    void Announce(const std::shared_ptr<Job>& job);
    void Settle(Kept& held, Job& job);
    void Cancel(const QString& name);

    std::mutex recordedLock_;
    std::map<QString, Recorded> recorded_;  // its elements never move
    std::map<QString, Kept> held_;                       // GUI thread only
    std::map<QString, std::shared_ptr<Job>> pending_;    // GUI thread only
    bool prepared_ = false;
    std::atomic<bool> stopPreparing_{false};
    QObject gui_;  // lives on the GUI thread: finished rasters are handed over there
    QThreadPool pool_;  // last: its threads end before the rest goes
};

Store& TheStore() {
    static Store store;
    return store;
}

Store::Store() {
    AssertGuiThread();
    // Threads without work end after a while and give their memory back;
    // until then they wait without waking.
    pool_.setExpiryTimeout(500);
    // The bands of one raster, and the start-up's reading of the sources
    // beside them.
    pool_.setMaxThreadCount(Job::kBands + 1);
    // The threads draw with the application's fonts: they are done when
    // the application object goes, first thing, fonts still there.
    qAddPostRoutine([] { TheStore().Finish(); });
}

// The vector source of a picture, recorded once; none for a picture
// without one. The threads record some while the GUI thread may record
// others, so each is recorded under its own once-flag.
const VectorPicture* Store::Vector(const QString& name) {
    Recorded* r = nullptr;
    {
        const std::lock_guard<std::mutex> guard(recordedLock_);
        r = &recorded_[name];
    }
    std::call_once(r->once, [r, &name] {
        QSvgRenderer svg(QStringLiteral(":/") + name + QStringLiteral(".svg"));
        if (svg.isValid()) r->picture = std::make_unique<VectorPicture>(svg);
    });
    return r->picture.get();
}

void Store::Draw(const QString& name, QPainter& g, const QRectF& target, const std::atomic<bool>* stop) {
    if (const VectorPicture* vector = Vector(name)) {
        vector->Draw(g, target, stop);
        return;
    }
    const QImage& full = Picture(name);
    if (full.isNull()) return;
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, full, QRectF(full.rect()));
    g.restore();
}

// Clears rows [top, bottom) of the raster and draws the pictures over
// them; whether all of them came out opaque.
bool Store::DrawRows(Job& job, int top, int bottom, const std::atomic<bool>* stop) {
    QImage& raster = job.raster;
    QImage part(job.bits + static_cast<qsizetype>(top) * raster.bytesPerLine(), raster.width(), bottom - top,
                raster.bytesPerLine(), raster.format());
    part.fill(Qt::transparent);
    {
        QPainter g(&part);
        g.translate(0, -top);
        const QRectF whole(QPointF(0, 0), QSizeF(raster.size()));
        auto draw = [&](const VectorPicture* vector, const QString& name) {
            if (vector)
                vector->Draw(g, whole, stop);
            else
                Draw(name, g, whole, stop);
        };
        draw(job.base, job.wanted.base);
        if (!job.wanted.inlay.isEmpty()) {
            g.setClipRegion(job.wanted.where);
            draw(job.inlay, job.wanted.inlay);
        }
    }
    return AllOpaque(part);
}

// One band on the pool. The band that ends last completes the raster: an
// opaque one is marked so, and copying it is then a plain copy of its
// pixels, much cheaper than blending it over what lies below.
void Store::RunBand(const std::shared_ptr<Job>& job, int band) {
    const int h = job->raster.height();
    if (!job->cancelled)
        job->opaqueBand[static_cast<std::size_t>(band)] =
            DrawRows(*job, h * band / Job::kBands, h * (band + 1) / Job::kBands, &job->cancelled);
    if (job->bandsLeft.fetch_sub(1) != 1) return;
    bool opaque = true;
    for (const auto& o : job->opaqueBand) opaque = opaque && o;
    if (opaque) job->raster.reinterpretAsFormat(QImage::Format_RGB32);
    job->drawn = !job->cancelled;
    Announce(job);
}

// A job has ended, drawn or not: whoever waits for it goes on, and the GUI
// thread hears of it.
void Store::Announce(const std::shared_ptr<Job>& job) {
    job->done = true;
    job->done.notify_all();
    if (!job->cancelled)
        QMetaObject::invokeMethod(&gui_, [this, job] { Drawn(NameOf(job->wanted), job); }, Qt::QueuedConnection);
}

// Starts the bands on the pool; `fromHere`: this thread draws one of them
// itself (and the sources are known to be vectors).
void Store::Start(const std::shared_ptr<Job>& job, bool fromHere) {
    auto bands = [this, job](int first) {
        for (int b = first; b < Job::kBands; ++b) pool_.start([this, job, b] { RunBand(job, b); });
    };
    if (fromHere) {
        bands(1);
        RunBand(job, 0);
        return;
    }
    // The sources are recorded on the pool, not on the GUI thread; pictures
    // without a vector source are drawn by the GUI thread only.
    pool_.start([this, job, bands] {
        if (!job->cancelled && FindVectors(*job)) {
            bands(1);
            RunBand(job, 0);
            return;
        }
        Announce(job);
    });
}

// A raster of the pool is done: it takes the place of what is held, if it
// is still wanted, and the face repaints over the stand-in it showed.
void Store::Drawn(const QString& name, const std::shared_ptr<Job>& job) {
    const auto it = pending_.find(name);
    if (it == pending_.end() || it->second != job) return;
    pending_.erase(it);
    Settle(held_[name], *job);
}

// A finished job's raster takes the place of what is held. A stand-in shown
// meanwhile is painted over, later: the raster may be taken by a paint
// that comes after the one that showed the stand-in, even in the same pass
// (the keys after the keyboard), and the news of the job then finds it
// settled. A job that could not draw its picture leaves it to that paint.
void Store::Settle(Kept& held, Job& job) {
    if (job.drawn) held = {std::move(job.raster), job.wanted, {}};
    if (job.standInShown && job.whenDrawn)
        QMetaObject::invokeMethod(&gui_, std::move(job.whenDrawn), Qt::QueuedConnection);
}

// Work for a raster nobody wants any more: it stops at its next path and
// is not waited for.
void Store::Cancel(const QString& name) {
    const auto it = pending_.find(name);
    if (it == pending_.end()) return;
    it->second->cancelled = true;
    pending_.erase(it);
}

const QImage& Store::At(const Wanted& w, bool standIn) {
    AssertGuiThread();
    static const QImage none;
    if (w.size.isEmpty()) return none;
    const QString name = NameOf(w);
    Kept& held = held_[name];
    if (const auto it = pending_.find(name); it != pending_.end()) {
        const std::shared_ptr<Job> job = it->second;
        if (!(job->wanted == w)) {
            Cancel(name);
        } else {
            if (!job->done) {
                if (standIn && !held.raster.isNull()) {
                    job->standInShown = true;
                    if (held.raster.size() == w.size) return held.raster;
                    // Stretched from the last exact raster, never from an
                    // earlier stretch.
                    if (held.stretched.size() != w.size)
                        held.stretched = held.raster.scaled(w.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                    return held.stretched;
                }
                job->done.wait(false);  // the picture wanted now: nothing to show meanwhile
            }
            Settle(held, *job);
            pending_.erase(it);
        }
    }
    if (held.raster.isNull() || !(held.wanted == w)) {
        // Drawn now, with the pool's help for the bands of a large one.
        auto job = std::make_shared<Job>(w);
        if (FindVectors(*job) && w.size.height() >= 256) {
            Start(job, true);
            job->done.wait(false);
        } else if (DrawRows(*job, 0, w.size.height(), nullptr)) {
            job->raster.reinterpretAsFormat(QImage::Format_RGB32);
        }
        held = {std::move(job->raster), w, {}};
    }
    return held.raster;
}

void Store::Soon(const Wanted& w, std::function<void()> whenDrawn) {
    AssertGuiThread();
    if (w.size.isEmpty()) return;
    const QString name = NameOf(w);
    // Work for another size is given up even when this size is held.
    if (const auto it = pending_.find(name); it != pending_.end()) {
        if (it->second->wanted == w) return;
        Cancel(name);
    }
    if (const auto h = held_.find(name); h != held_.end() && h->second.wanted == w) return;
    auto job = std::make_shared<Job>(w);
    job->whenDrawn = std::move(whenDrawn);
    pending_.emplace(name, job);
    Start(job, false);
}

void Store::Release(const QString& name) {
    AssertGuiThread();
    Cancel(name);
    held_.erase(name);
}

QStringList Store::Held() const {
    QStringList names;
    for (const auto& [name, held] : held_)
        if (!held.raster.isNull()) names.append(name);
    return names;
}

QStringList Store::Pending() const {
    QStringList names;
    for (const auto& [name, job] : pending_) names.append(name);
    return names;
}

void Store::Prepare(const QStringList& names) {
    AssertGuiThread();
    if (prepared_) return;  // once per run
    prepared_ = true;
    pool_.start([this, names] {
        for (const QString& name : names) {
            if (stopPreparing_) return;
            Vector(name);
        }
    });
}

void Store::Finish() {
    for (auto& [name, job] : pending_) job->cancelled = true;
    pending_.clear();
    stopPreparing_ = true;
    pool_.waitForDone();
    stopPreparing_ = false;
}
}  // namespace

const QImage& Picture(const QString& name) {
    AssertGuiThread();
    static std::map<QString, QImage> held;
    QImage& picture = held[name];
    if (picture.isNull()) {
        if (const VectorPicture* vector = TheStore().Vector(name)) {
            picture = QImage(vector->Size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter g(&picture);
            vector->Draw(g, QRectF(QPointF(0, 0), QSizeF(vector->Size())));
        } else {
            picture = QImage(QStringLiteral(":/") + name + QStringLiteral(".png"));
        }
    }
    return picture;
}

void Draw(const QString& name, QPainter& g, const QRectF& target) { TheStore().Draw(name, g, target, nullptr); }

const QImage& PictureAt(const QString& name, QSize size) { return TheStore().At({name, {}, {}, size}, false); }

const QImage& InlaidAt(const QString& base, const QString& inlay, const QRegion& where, QSize size) {
    return TheStore().At({base, inlay, where, size}, false);
}

const QImage& ShownAt(const QString& name, QSize size) { return TheStore().At({name, {}, {}, size}, true); }

const QImage& InlaidShownAt(const QString& base, const QString& inlay, const QRegion& where, QSize size) {
    return TheStore().At({base, inlay, where, size}, true);
}

QString InlaidName(const QString& base, const QString& inlay) { return base + QLatin1Char('+') + inlay; }

void PictureSoon(const QString& name, QSize size, std::function<void()> whenDrawn) {
    TheStore().Soon({name, {}, {}, size}, std::move(whenDrawn));
}

void InlaidSoon(const QString& base, const QString& inlay, const QRegion& where, QSize size,
                std::function<void()> whenDrawn) {
    TheStore().Soon({base, inlay, where, size}, std::move(whenDrawn));
}

void ReleaseRaster(const QString& name) { TheStore().Release(name); }

QStringList HeldRasters() { return TheStore().Held(); }

QStringList PendingRasters() { return TheStore().Pending(); }

void Prepare(const QStringList& names) { TheStore().Prepare(names); }

void FinishPreparing() { TheStore().Finish(); }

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
