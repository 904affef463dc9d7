#pragma once
// Key sequences fed into the grammar by key name, with recording hosts for
// the face and the application.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

struct RecordingHost : KeyboardHost {
    std::vector<std::string> calls;  // "down:5", "up:5", "keyboard", "timer"
    void SetKeyDown(int keyIndex, bool down) override {
        calls.push_back((down ? "down:" : "up:") + std::to_string(keyIndex));
    }
    void RedrawKeyboard() override { calls.push_back("keyboard"); }
    void StartRunTimer() override { calls.push_back("timer"); }
};

struct RecordingAppHost : ApplicationHost {
    std::vector<std::string> calls;  // "menus:0", "quit", "web:<url>", "settings"
    void SetMenusVisible(bool visible) override { calls.push_back(visible ? "menus:1" : "menus:0"); }
    void QuitApplication() override { calls.push_back("quit"); }
    void OpenWebPage(const std::string& url) override { calls.push_back("web:" + url); }
    void ShowSettingsWindow() override { calls.push_back("settings"); }
};

// The key index of a key by its face label; digits by themselves, the
// letter keys also by A..E, COS also as (i), TAN also as I.
inline int KeyIndex(const std::string& name) {
    static const std::vector<std::vector<std::string>> kNames = {
        {"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"÷"},
        {"A", "√x"}, {"B", "eˣ"}, {"C", "10ˣ"}, {"D", "yˣ"}, {"E", "1/x"}, {"CHS"}, {"×"},
        {"SST"}, {"GTO"}, {"SIN"}, {"COS", "(i)"}, {"TAN", "I"}, {"EEX"}, {"−", "-"},
        {"R/S"}, {"GSB"}, {"R↓"}, {"x⇄y"}, {"←"}, {"ENTER"}, {"+"},
        {"ON"}, {"f"}, {"g"}, {"STO"}, {"RCL"}, {"."}, {"Σ+"}};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        for (const std::string& n : kNames[i])
            if (n == name) return static_cast<int>(i);
    ADD_FAILURE() << "no key named " << name;
    return -1;
}

class DispatchTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Dispatch::SetHost(&host);
        Dispatch::SetAppHost(&app);
    }
    void TearDown() override {
        Dispatch::SetHost(nullptr);
        Dispatch::SetAppHost(nullptr);
        CoreTest::TearDown();
    }

    // Starts a case of a table afresh: the core reset, every record empty.
    void Fresh() {
        face = RecordingFace{};
        tape = RecordingTape{};
        platform = RecordingPlatform{};
        host = RecordingHost{};
        app = RecordingAppHost{};
        TearDown();
        SetUp();
    }

    // Presses and releases each key of a blank-separated sequence.
    void Keys(const std::string& sequence) {
        std::istringstream in(sequence);
        std::string name;
        while (in >> name) {
            const int i = KeyIndex(name);
            Dispatch::kbdDown(i);
            Dispatch::kbdUp(i);
        }
    }
    void Down(const std::string& name) { Dispatch::kbdDown(KeyIndex(name)); }
    void Up(const std::string& name) { Dispatch::kbdUp(KeyIndex(name)); }

    // Keys a sequence in program mode (and stays there).
    void Program(const std::string& sequence) {
        Calculator::bPrgMode = true;
        Keys(sequence);
    }
    std::string Line(int n) const { return Calculator::PrgLst[static_cast<std::size_t>(n)]; }

    // The display line X gives in the current format.
    static std::string XLine() {
        const std::string kept = Calculator::dspLine;
        Calculator::DisplayX();
        std::string x = Calculator::dspLine;
        Calculator::dspLine = kept;
        return x;
    }
    static void SetX(double x) { Calculator::Stk[1] = RegStruct::Real(x); }
    static double X() { return Calculator::Stk[1].re; }

    static int Count(const std::vector<std::string>& calls, const std::string& what) {
        int n = 0;
        for (const auto& c : calls) n += c == what;
        return n;
    }

    RecordingHost host;
    RecordingAppHost app;
};
