#include "face/Resources.h"

#include <map>
#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QSoundEffect>
#include <QSvgRenderer>
#include <QUrl>

namespace Resources {
namespace {
struct HeldPicture {
    bool started = false;  // loading has been asked for
    QImage picture;
};

QImage Load(const QString& name) {
    QSvgRenderer svg(QStringLiteral(":/") + name + QStringLiteral(".svg"));
    if (svg.isValid()) {
        QImage image(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter g(&image);
        svg.render(&g);
        return image;
    }
    return QImage(QStringLiteral(":/") + name + QStringLiteral(".png"));
}

struct HeldSound {
    bool started = false;
    QSoundEffect* sound = nullptr;
};
}  // namespace

const QImage& Picture(const QString& name) {
    static std::map<QString, HeldPicture> held;
    HeldPicture& h = held[name];
    if (!h.started) {
        h.started = true;
        h.picture = QImage();
    }
    if (h.picture.isNull()) h.picture = Load(name);
    return h.picture;
}

namespace {
// The parsed vector source of a picture; none for a picture without one.
QSvgRenderer* Vector(const QString& name) {
    static std::map<QString, std::unique_ptr<QSvgRenderer>> held;
    std::unique_ptr<QSvgRenderer>& r = held[name];
    if (!r) r = std::make_unique<QSvgRenderer>(QStringLiteral(":/") + name + QStringLiteral(".svg"));
    return r->isValid() ? r.get() : nullptr;
}

std::map<QString, QImage>& Rasters() {
    static std::map<QString, QImage> held;
    return held;
}
}  // namespace

void Draw(const QString& name, QPainter& g, const QRectF& target) {
    if (QSvgRenderer* svg = Vector(name)) {
        svg->render(&g, target);
        return;
    }
    const QImage& full = Picture(name);
    if (full.isNull()) return;
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, full, QRectF(full.rect()));
    g.restore();
}

const QImage& PictureAt(const QString& name, QSize size) {
    static const QImage none;
    if (size.isEmpty()) return none;
    QImage& raster = Rasters()[name];
    if (raster.size() != size) {
        raster = QImage(size, QImage::Format_ARGB32_Premultiplied);
        raster.fill(Qt::transparent);
        QPainter g(&raster);
        Draw(name, g, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return raster;
}

void ReleaseRaster(const QString& name) { Rasters().erase(name); }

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

QSoundEffect* Sound(const std::string& name) {
    static std::map<std::string, HeldSound> held;
    HeldSound& h = held[name];
    if (h.started) return h.sound;
    h.started = true;
    const QString file = QStringLiteral(":/") + QString::fromStdString(name) + QStringLiteral(".wav");
    if (!QFile::exists(file)) return nullptr;
    // Owned by the application object, so it lives as long as the run.
    h.sound = new QSoundEffect(QCoreApplication::instance());
    h.sound->setSource(QUrl(QStringLiteral("qrc") + file));
    return h.sound;
}

QSoundEffect* Click() { return Sound("Click"); }
QSoundEffect* ClickUp() { return Sound("ClickUp"); }
QSoundEffect* Glass() { return Sound("Glass"); }
QSoundEffect* RunStop() { return Sound("RunStop"); }
QSoundEffect* StaplerDown() { return Sound("StaplerDown"); }
QSoundEffect* Swift() { return Sound("Swift"); }
QSoundEffect* TypeReturn() { return Sound("TypeReturn"); }
QSoundEffect* Error() { return Sound("Error"); }
}  // namespace Resources
