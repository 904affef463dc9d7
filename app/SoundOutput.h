#pragma once
// Sounds and speech. They need the multimedia and speech libraries, which
// are large and pull in the sound server's and the codecs' libraries as
// well: they live in a module of their own (app/sound/), loaded at the
// first sound or text, so that a start-up does not pay for them.
#include <string>

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the sound of that name ("Click" plays "Click.wav") at a volume
    // of 0 to 100; a sound that cannot be opened stays silent.
    virtual void Play(const std::string& name, int volume) = 0;
    // Speaks the text once the speech in progress has ended.
    virtual void Speak(const std::string& text) = 0;
    // The same, in place of every text still waiting.
    virtual void SpeakInstead(const std::string& text) = 0;
    // Ends the speech in progress and drops what waits.
    virtual void StopSpeech() = 0;
};

// What the module exports under this name: a new output, owned by the caller.
extern "C" {
using MakeSoundOutputFn = SoundOutput* (*)();
}
inline constexpr const char* kMakeSoundOutput = "qx9MakeSoundOutput";
