#include "face/VectorPicture.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QSvgRenderer>

namespace {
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
        items_.push_back({path, state->pen(), state->brush(), state->transform(), state->opacity(),
                          state->renderHints()});
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count <= 0) return;
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i) path.lineTo(points[i]);
        if (mode == PolylineMode) {
            items_.push_back({path, state->pen(), Qt::NoBrush, state->transform(), state->opacity(),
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
    // A path fills caches of its own when first drawn (its bounds, the form
    // the paint engine draws from). Drawn once here, into a single pixel, so
    // that drawing the picture from several threads only reads the paths.
    for (const Item& item : items_) {
        (void)item.path.boundingRect();
        (void)item.path.controlPointRect();
    }
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter once(&probe);
    Draw(once, QRectF(0, 0, 1, 1));
}

void VectorPicture::Draw(QPainter& g, const QRectF& target) const {
    if (size_.isEmpty()) return;
    g.save();
    const QTransform base = g.worldTransform();
    const QTransform onto(target.width() / size_.width(), 0, 0, target.height() / size_.height(), target.x(),
                          target.y());
    const qreal opacity = g.opacity();
    for (const Item& item : items_) {
        g.setRenderHint(QPainter::Antialiasing, item.hints.testFlag(QPainter::Antialiasing));
        g.setWorldTransform(item.transform * onto * base);
        g.setOpacity(opacity * item.opacity);
        g.setPen(item.pen);
        g.setBrush(item.brush);
        g.drawPath(item.path);
    }
    g.restore();
}
