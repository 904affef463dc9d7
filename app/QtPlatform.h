#pragma once
// The platform the core calls on the desktop: sounds, speech, message
// boxes and the event loop.
#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "engine/Platform.h"

class QSoundEffect;
class QTextToSpeech;

class QtPlatform : public QObject, public PlatformInterface {
    Q_OBJECT
public:
    explicit QtPlatform(QObject* parent = nullptr);
    ~QtPlatform() override;

    void PlaySound(const std::string& name, int volume) override;
    void Speak(const std::string& text) override;
    void ShowStopMessage(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void YieldEvents(int milliseconds) override;

    // Texts of the core use code 13 for a line break; a message box wants 10.
    static QString BoxText(const std::string& text);

private:
    void speakNext();

    std::map<std::string, QSoundEffect*> sounds_;
    QTextToSpeech* speech_ = nullptr;
    QStringList queue_;  // texts waiting for the speech in progress to end
};
