#pragma once
// The platform the core calls on the desktop: sounds, speech, message
// boxes and the event loop.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/SoundOutput.h"
#include "engine/Platform.h"

class QMessageBox;

class QtPlatform : public QObject, public PlatformInterface {
    Q_OBJECT
public:
    explicit QtPlatform(QObject* parent = nullptr);
    ~QtPlatform() override;

    void PlaySound(const std::string& name, int volume) override;
    void Speak(const std::string& text) override;
    void SpeakInstead(const std::string& text) override;
    void StopSpeech() override;
    void ShowStopMessage(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void YieldEvents(int milliseconds) override;

    // Texts of the core use code 13 for a line break; a message box wants 10.
    static QString BoxText(const std::string& text);

    // Runs a message box, modal, where the user sees it; tests look at the
    // box instead of running it.
    static void Run(QMessageBox& box);
    static std::function<void(QMessageBox&)> runBox;

    // From the quit on, stop messages are no longer shown: the error of a
    // run or search that the quit ended has nobody to read it, and a box
    // waiting for an answer would keep the quit from ending.
    void SetQuitting() { quitting_ = true; }
    // From a quit by a signal on, no box waits for an answer: the messages
    // go to the standard error.
    void ReportOnStderr() { toStderr_ = true; }

private:
    // The sound module's output, loaded at the first sound or text; none
    // when the module is missing.
    SoundOutput* sound();

    std::unique_ptr<SoundOutput> sound_;
    bool soundLoaded_ = false;
    bool quitting_ = false;
    // NORVIK_QX9_MESSAGES=stderr: messages go to the standard error instead
    // of a box, so that tests can run the real program without anyone to
    // close its boxes.
    bool toStderr_ = false;
};
