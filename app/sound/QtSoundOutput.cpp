// The sound module's output: the resources' sounds and the system's voice.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QStringList>
#include <QTextToSpeech>
#include <algorithm>

#include "app/SoundOutput.h"
#include "app/sound/SpeechQueue.h"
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
        if (!ready()) return;
        // Speech in progress is never cut off: later texts wait their turn.
        queue_.Add(QString::fromStdString(text));
        if (speech_->state() == QTextToSpeech::Ready) speakNext();
    }

    void SpeakInstead(const std::string& text) override {
        if (!ready()) return;
        queue_.Replace(QString::fromStdString(text));
        if (speech_->state() == QTextToSpeech::Ready) speakNext();
    }

    void StopSpeech() override {
        queue_.Clear();
        if (speech_) speech_->stop();
    }

private:
    // Makes the voice at the first text; false where the system has none.
    bool ready() {
        if (!speech_) {
            const QStringList engines = QTextToSpeech::availableEngines();
            speech_ = engines.contains(QStringLiteral("flite")) ? new QTextToSpeech(QStringLiteral("flite"), this)
                                                                : new QTextToSpeech(this);
            connect(speech_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
                if (s == QTextToSpeech::Ready) speakNext();
            });
        }
        return speech_->state() != QTextToSpeech::Error;
    }

    void speakNext() {
        if (!speech_) return;
        if (const std::optional<QString> next = queue_.Next()) speech_->say(*next);
    }

    QMediaDevices devices_;
    bool hasOutput_ = !QMediaDevices::audioOutputs().isEmpty();
    QTextToSpeech* speech_ = nullptr;
    SpeechQueue queue_;  // texts waiting for the speech in progress to end
};
}  // namespace

extern "C" Q_DECL_EXPORT SoundOutput* qx9MakeSoundOutput() { return new QtSoundOutput; }
