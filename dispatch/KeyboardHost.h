#pragma once
// What the keyboard grammar asks of the desktop around it. The grammar
// itself is plain C++; the face and the application fill in these hosts at
// start-up. Both start as do-nothing defaults, so the grammar runs headless
// (tests install recording hosts).
//
// The display line, the annunciators and a program start go through the
// core's own seam (Global_Variables::objCalc: UpdateDisplay, DspNumber,
// PrgStart); speech through Global_Variables::objPlatform->Speak. Only what
// the core has no seam for is here.
#include <string>

// Implemented by the face panel (CalcContainer), installed with
// Dispatch::SetHost.
class KeyboardHost {
public:
    virtual ~KeyboardHost() = default;
    // Draws the key control with that key index (0..38) pressed or released.
    virtual void SetKeyDown(int /*keyIndex*/, bool /*down*/) {}
    // Redraws the keyboard picture: user or normal keyboard, and the f
    // highlight while Calculator::LastFn is exactly "42"; and every key
    // whose face on screen is not the one of that picture (with the g
    // highlight while "43" is pending) and of its pressed flag.
    virtual void RedrawKeyboard() {}
    // Puts the 100 ms program-run timer on repeat and restarts it, so that
    // a full period runs from now (R/S in run mode).
    virtual void StartRunTimer() {}
};

// Implemented by the application (App / MainWindow), installed with
// Dispatch::SetAppHost.
class ApplicationHost {
public:
    virtual ~ApplicationHost() = default;
    // Shows (calculator on) or hides (calculator off) the File, Edit and
    // View menus.
    virtual void SetMenusVisible(bool /*visible*/) {}
    // Asks the application to quit with exit code 0 (its quit handling
    // writes the settings and memory files).
    virtual void QuitApplication() {}
    // Opens the address in the default browser (f ON).
    virtual void OpenWebPage(const std::string& /*url*/) {}
    // Shows the settings window (g ON).
    virtual void ShowSettingsWindow() {}
};
