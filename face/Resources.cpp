#include "face/Resources.h"

#include <array>
#include <map>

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

Reduced ForScale(const QString& name, double scale) {
    static std::map<QString, std::array<QImage, 2>> held;  // half, quarter
    const QImage& full = Picture(name);
    if (full.isNull() || scale > 0.5) return {&full, 1.0};
    std::array<QImage, 2>& levels = held[name];
    if (levels[0].isNull())
        levels[0] = full.scaled(full.width() / 2, full.height() / 2, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    if (scale > 0.25) return {&levels[0], 0.5};
    if (levels[1].isNull())
        levels[1] = levels[0].scaled(full.width() / 4, full.height() / 4, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    return {&levels[1], 0.25};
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
