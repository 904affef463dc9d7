/*
 * Implements the engine's face, tape and platform interfaces by writing down what they are asked,
 * so a test can compare the record with what it expects. The records grow in call order and are
 * not emptied here, so a test interested only in later calls must clear them first. The platform
 * fake writes most requests twice: into a list for their kind and into one shared list that keeps
 * the order between kinds.
 */
#pragma once
// Recording stand-ins for the face, the tape and the platform.
#include <string>
#include <utility>
#include <vector>

#include "engine/Platform.h"

struct RecordingFace : FaceInterface {
    int updates = 0;
    int prgStarts = 0;
    std::vector<std::string> numbers;  // texts given to DspNumber
    std::vector<bool> visibility;      // every SetDisplayVisible value
    void UpdateDisplay() override { ++updates; }
    void DspNumber(const std::string& text) override { numbers.push_back(text); }
    void SetDisplayVisible(bool v) override {
        visibility.push_back(v);
        // The base still gets the value, so its own handling of visibility goes on as without the
        // fake.
        FaceInterface::SetDisplayVisible(v);
    }
    void PrgStart() override { ++prgStarts; }
};

struct RecordingTape : TapeInterface {
    std::vector<std::pair<std::string, std::string>> rows;
    void PrintKey(const std::string& keystroke, const std::string& display) override {
        rows.emplace_back(keystroke, display);
    }
};

struct RecordingPlatform : PlatformInterface {
    std::vector<std::pair<std::string, int>> sounds;  // name, volume
    std::vector<std::string> spoken;
    std::vector<std::string> stopMessages;
    std::vector<std::string> messages;
    std::vector<int> yields;
    // Everything the platform was asked, in order, as short texts
    // ("sound:Error:50", "speak:...", "stop:...", "message:...", "yield:10").
    std::vector<std::string> calls;

    void PlaySound(const std::string& name, int volume) override {
        sounds.emplace_back(name, volume);
        calls.push_back("sound:" + name + ":" + std::to_string(volume));
    }
    void Speak(const std::string& text) override {
        spoken.push_back(text);
        calls.push_back("speak:" + text);
    }
    void SpeakInstead(const std::string& text) override {
        // Both kinds of speech land in spoken; only the prefix in calls tells them apart.
        spoken.push_back(text);
        calls.push_back("speak instead:" + text);
    }
    // Leaves no trace in spoken, so a test for it has to look in calls.
    void StopSpeech() override { calls.push_back("stop speech"); }
    void ShowStopMessage(const std::string& text) override {
        stopMessages.push_back(text);
        calls.push_back("stop:" + text);
    }
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        calls.push_back("message:" + text);
    }
    void YieldEvents(int ms) override {
        yields.push_back(ms);
        calls.push_back("yield:" + std::to_string(ms));
    }
};
