#include "app/QtPlatform.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QTextToSpeech>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "face/Resources.h"

QtPlatform::QtPlatform(QObject* parent)
    : QObject(parent), toStderr_(qgetenv("NORVIK_QX9_MESSAGES") == "stderr") {}

QtPlatform::~QtPlatform() = default;

QString QtPlatform::BoxText(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void QtPlatform::PlaySound(const std::string& name, int volume) {
    QSoundEffect* effect = Resources::Sound(name);
    if (!effect) return;  // a sound that cannot be loaded stays silent
    effect->setVolume(static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f);
    effect->play();
}

void QtPlatform::Speak(const std::string& text) {
    if (!speech_) {
        const QStringList engines = QTextToSpeech::availableEngines();
        speech_ = engines.contains(QStringLiteral("flite")) ? new QTextToSpeech(QStringLiteral("flite"), this)
                                                            : new QTextToSpeech(this);
        connect(speech_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
            if (s == QTextToSpeech::Ready) speakNext();
        });
    }
    if (speech_->state() == QTextToSpeech::Error) return;  // no voice on this system
    // Speech in progress is never cut off: later texts wait their turn.
    queue_.append(QString::fromStdString(text));
    if (speech_->state() == QTextToSpeech::Ready) speakNext();
}

void QtPlatform::speakNext() {
    if (!speech_ || queue_.isEmpty()) return;
    speech_->say(queue_.takeFirst());
}

void QtPlatform::ShowStopMessage(const std::string& text) {
    if (quitting_) return;
    if (toStderr_) {
        std::fprintf(stderr, "%s\n", BoxText(text).toUtf8().constData());
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString(), BoxText(text), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Ok"));  // not the toolkit's "OK"
    box.exec();
}

void QtPlatform::ShowMessage(const std::string& text) {
    if (toStderr_) {
        std::fprintf(stderr, "%s\n", BoxText(text).toUtf8().constData());
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), BoxText(text), QMessageBox::Ok);
    box.exec();
}

void QtPlatform::YieldEvents(int milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}
