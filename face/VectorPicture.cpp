#include "face/VectorPicture.h"

#include <functional>
#include <mutex>
#include <unordered_map>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSvgRenderer>

namespace {
// The keyboards differ only in the colours of their labels: most outlines
// of one are those of the others, point for point. Each outline is kept
// once, shared by every picture that holds it.
bool SamePoints(const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule()) return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i), q = b.elementAt(i);
        if (p.type != q.type || p.x != q.x || p.y != q.y) return false;
    }
    return true;
}

QPainterPath Shared(const QPainterPath& path) {
    std::size_t hash = static_cast<std::size_t>(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        for (std::size_t part : {std::hash<double>{}(e.x), std::hash<double>{}(e.y), std::size_t(e.type)})
            hash = hash * 1000003u ^ part;
    }
    static std::mutex lock;  // pictures are recorded on the pictures' threads too
    // Never destroyed: a thread may still be recording while the program's
    // statics go.
    static auto& held = *new std::unordered_multimap<std::size_t, QPainterPath>;
    const std::lock_guard<std::mutex> guard(lock);
    const auto [first, last] = held.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (SamePoints(it->second, path)) return it->second;
    return held.emplace(hash, path)->second;
}

// A paint engine that keeps every path it is given with the painter's
// state. The painter hands it texts as outlines (the base engine's way of
// drawing a text item) and rectangles and lines as paths.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(std::vector<VectorPicture::Item>& items)
        : QPaintEngine(QPaintEngine::AllFeatures), items_(items) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override {
        items_.push_back({Shared(path), state->pen(), state->brush(), state->transform(), state->opacity(),
                          state->renderHints()});
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count <= 0) return;
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i) path.lineTo(points[i]);
        if (mode == PolylineMode) {
            items_.push_back({Shared(path), state->pen(), Qt::NoBrush, state->transform(), state->opacity(),
                              state->renderHints()});
            return;
        }
        path.closeSubpath();
        drawPath(path);
    }
    // The pictures hold no images.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    std::vector<VectorPicture::Item>& items_;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(QSize size, std::vector<VectorPicture::Item>& items) : size_(size), engine_(items) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    QSize size_;
    mutable RecordingEngine engine_;
};
}  // namespace

VectorPicture::VectorPicture(QSvgRenderer& svg) : size_(svg.defaultSize()) {
    RecordingDevice device(svg.defaultSize(), items_);
    QPainter g(&device);
    svg.render(&g, QRectF(QPointF(0, 0), size_));
    g.end();
}

namespace {
// A copy of the path with a private of its own. Drawing a path leaves
// caches in it (its bounds, the form the paint engine draws from), as large
// again as the path; drawn from such a copy they go with the copy, so the
// picture keeps only its outlines, and threads that draw it at once only
// read them. Setting a point to its own position detaches without a change.
QPainterPath Detached(const QPainterPath& path) {
    QPainterPath copy = path;
    if (copy.elementCount() > 0) {
        const QPainterPath::Element first = path.elementAt(0);
        copy.setElementPositionAt(0, first.x, first.y);
    }
    return copy;
}
}  // namespace

void VectorPicture::Draw(QPainter& g, const QRectF& target, const std::atomic<bool>* stop) const {
    if (size_.isEmpty()) return;
    g.save();
    const QTransform base = g.worldTransform();
    const QTransform onto(target.width() / size_.width(), 0, 0, target.height() / size_.height(), target.x(),
                          target.y());
    const qreal opacity = g.opacity();
    for (const Item& item : items_) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        g.setRenderHint(QPainter::Antialiasing, item.hints.testFlag(QPainter::Antialiasing));
        g.setWorldTransform(item.transform * onto * base);
        g.setOpacity(opacity * item.opacity);
        g.setPen(item.pen);
        g.setBrush(item.brush);
        g.drawPath(Detached(item.path));
    }
    g.restore();
}
