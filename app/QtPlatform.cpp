#include "app/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

QtPlatform::QtPlatform(QObject* parent)
    : QObject(parent), toStderr_(qgetenv("NORVIK_QX9_MESSAGES") == "stderr") {}

QtPlatform::~QtPlatform() = default;

QString QtPlatform::BoxText(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

SoundOutput* QtPlatform::sound() {
    if (!soundLoaded_) {
        soundLoaded_ = true;
        // Beside the program; without it the calculator is silent.
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/" QX9_SOUND_MODULE));
        if (auto make = reinterpret_cast<MakeSoundOutputFn>(module.resolve(kMakeSoundOutput))) sound_.reset(make());
    }
    return sound_.get();
}

void QtPlatform::PlaySound(const std::string& name, int volume) {
    if (SoundOutput* out = sound()) out->Play(name, volume);
}

void QtPlatform::Speak(const std::string& text) {
    if (SoundOutput* out = sound()) out->Speak(text);
}

void QtPlatform::SpeakInstead(const std::string& text) {
    if (SoundOutput* out = sound()) out->SpeakInstead(text);
}

void QtPlatform::StopSpeech() {
    // Nothing can be speaking before the module is loaded.
    if (soundLoaded_ && sound_) sound_->StopSpeech();
}

void QtPlatform::ShowStopMessage(const std::string& text) {
    if (quitting_) return;
    if (toStderr_) {
        std::fprintf(stderr, "%s\n", BoxText(text).toUtf8().constData());
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString(), BoxText(text), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Ok"));  // not the toolkit's "OK"
    Run(box);
}

void QtPlatform::ShowMessage(const std::string& text) {
    if (toStderr_) {
        std::fprintf(stderr, "%s\n", BoxText(text).toUtf8().constData());
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), BoxText(text), QMessageBox::Ok);
    Run(box);
}

std::function<void(QMessageBox&)> QtPlatform::runBox = [](QMessageBox& box) { box.exec(); };

void QtPlatform::Run(QMessageBox& box) {
    // With no window of ours in front (a second start, whose only window
    // this is), the window manager may open the box behind the window the
    // user works in, where it waits unseen: it stays on top instead.
    if (!QApplication::activeWindow()) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    runBox(box);
}

void QtPlatform::YieldEvents(int milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}
