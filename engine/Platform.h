#pragma once
// The few things the core asks of the world outside it. The application
// installs Qt implementations; the defaults do nothing, so the core runs
// headless; tests install recording fakes.
#include <string>

// The calculator face.
class FaceInterface {
public:
    virtual ~FaceInterface() = default;
    virtual void UpdateDisplay() {}
    virtual void DspNumber(const std::string& /*text*/) {}
    virtual bool DisplayVisible() const { return visible_; }
    virtual void SetDisplayVisible(bool v) { visible_ = v; }
    virtual void PrgStart() {}

private:
    bool visible_ = true;
};

// The paper tape.
class TapeInterface {
public:
    virtual ~TapeInterface() = default;
    virtual void PrintKey(const std::string& /*keystroke*/, const std::string& /*display*/) {}
};

// Sound, speech, message boxes and the event loop.
class PlatformInterface {
public:
    virtual ~PlatformInterface() = default;
    // Starts the named sound resource ("Click", "Error", ...) at a volume 0..100.
    virtual void PlaySound(const std::string& /*name*/, int /*volume*/) {}
    // Speaks a text without interrupting speech in progress.
    virtual void Speak(const std::string& /*text*/) {}
    // Speaks a text once the speech in progress ends, in place of every text
    // still waiting: a value asked for again makes the older one stale.
    virtual void SpeakInstead(const std::string& /*text*/) {}
    // Ends the speech in progress and drops every text waiting.
    virtual void StopSpeech() {}
    // A modal message with a stop icon and one "Ok" button.
    virtual void ShowStopMessage(const std::string& /*text*/) {}
    // A plain modal message.
    virtual void ShowMessage(const std::string& /*text*/) {}
    // Lets the event loop run for about the given time.
    virtual void YieldEvents(int /*milliseconds*/) {}
};

namespace Platform {
// The do-nothing implementations the core starts with.
FaceInterface* DefaultFace();
TapeInterface* DefaultTape();
PlatformInterface* DefaultPlatform();
}  // namespace Platform
