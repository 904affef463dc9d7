// The sound module's output: the resources' sounds and the system's voice.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QStringList>
#include <QTextToSpeech>
#include <algorithm>

#include "app/SoundOutput.h"
#include "face/Resources.h"

namespace {
class QtSoundOutput : public QObject, public SoundOutput {
public:
    QtSoundOutput() {
        connect(&devices_, &QMediaDevices::audioOutputsChanged, this,
                [this] { hasOutput_ = !QMediaDevices::audioOutputs().isEmpty(); });
    }

    void Play(const std::string& name, int volume) override {
        // Without a device a sound only costs the key its time and prints a
        // complaint; one plugged in later is heard from then on.
        if (!hasOutput_) return;
        QSoundEffect* effect = Resources::Sound(name);
        if (!effect) return;  // a sound that cannot be loaded stays silent
        effect->setVolume(static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f);
        effect->play();
    }

    void Speak(const std::string& text) override {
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

private:
    void speakNext() {
        if (!speech_ || queue_.isEmpty()) return;
        speech_->say(queue_.takeFirst());
    }

    QMediaDevices devices_;
    bool hasOutput_ = !QMediaDevices::audioOutputs().isEmpty();
    QTextToSpeech* speech_ = nullptr;
    QStringList queue_;  // texts waiting for the speech in progress to end
};
}  // namespace

extern "C" Q_DECL_EXPORT SoundOutput* qx9MakeSoundOutput() { return new QtSoundOutput; }
