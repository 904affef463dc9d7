// The sound accessors of the resources; built into the sound module, not
// into the desktop library, since they need the multimedia library.
#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <map>

#include "face/Resources.h"

namespace Resources {
namespace {
struct HeldSound {
    bool started = false;
    QSoundEffect* sound = nullptr;
};
}  // namespace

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
