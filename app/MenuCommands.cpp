/*
 * Carries out the Edit and Format commands on the calculator's shared static state. Commands that
 * change something finish by refreshing the display: the format commands through rebuildDisplay,
 * Paste and Reset after ending the current editing. The clipboard, the tape and the display frame
 * are reached through replaceable function variables.
 */
#include "app/MenuCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <charconv>

#include "io/ClipboardNumber.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"

namespace MenuCommands {
// The empty default matters: calling a std::function that holds nothing throws.
std::function<void()> clearTape = [] {};
std::function<void()> redrawFrame = [] {};
// The clipboard is looked up at each call, not when this variable is initialised, because no
// QGuiApplication exists yet at that point.
std::function<void(const QString&)> setClipboardText = [](const QString& t) {
    QGuiApplication::clipboard()->setText(t);
};
std::function<QString()> clipboardText = [] { return QGuiApplication::clipboard()->text(); };

namespace {
// Chooses by mode, so that a format change made in program mode shows the program line again and
// not X.
void rebuildDisplay() {
    if (Calculator::bPrgMode) {
        Calculator::DisplayPrg();
    } else {
        Calculator::DisplayX();
    }
    Global_Variables::objCalc->UpdateDisplay();
}

std::string intText(std::int64_t n) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}
}  // namespace

QString CopyText(double x) {
    char buf[64];
    // Without a format or precision, to_chars gives the shortest text that reads back as the same
    // double, whatever the locale: 0.1 gives "0.1". It writes no terminating null, so the length
    // comes from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

void Copy() {
    const RegStruct& x = Calculator::Stk[1];
    if (x.isMatrix()) {
        Global_Variables::objPlatform->ShowMessage("Can't copy a matrix");
        return;
    }
    setClipboardText(CopyText(x.re));
}

void Paste() {
    const std::optional<double> pasted = ClipboardNumber::Take(clipboardText());
    if (!pasted) return;  // refused: the stack stays as it was
    const double v = *pasted;
    // Lifts only once a number has been accepted, and before the store, which would otherwise
    // overwrite the old X.
    if (Calculator::bLift) Calculator::LiftStack();
    // A pasted number over a matrix descriptor makes X a number: a
    // descriptor with a pasted row count would name no matrix.
    if (Calculator::Stk[1].isMatrix()) {
        Calculator::Stk[1] = RegStruct::Real(v);
    } else {
        // Only the real part is replaced; the rest of the cell stays.
        Calculator::Stk[1].re = v;
    }
    if (Global_Variables::bPrint)
        Global_Variables::objTape->PrintKey("Paste", Global_Methods::DspReg(Calculator::Stk[1]));
    Calculator::EndOfEditing();
    Global_Variables::objCalc->UpdateDisplay();
}

void Reset() {
    Calculator::InitMemory();
    Calculator::EndOfEditing();
    clearTape();
    Global_Variables::objCalc->UpdateDisplay();
}

void SetFormat(const std::string& mode) {
    // Stored as given, so the caller must pass one of the known format names.
    Settings_Vars::fixMode = mode;
    rebuildDisplay();
}

void SetDigits(std::int64_t n) {
    if (n < 9 || n > 16) return;
    Settings_Vars::nDigits = n;
    // Keeps decimals below digits: with 12 decimals, going to 10 digits leaves 9, and a later
    // return to 16 digits does not bring the 12 back.
    Settings_Vars::nDecs = std::min(Settings_Vars::nDecs, n - 1);
    if (Settings_Vars::bSpeak) Global_Variables::objPlatform->Speak("Number of digits set to " + intText(n));
    redrawFrame();
    rebuildDisplay();
}

void SetDecimals(std::int64_t n) {
    // The upper limit moves with the digits: at 10 digits, 0 to 9 are accepted and anything else
    // is ignored without a message.
    if (n < 0 || n > Settings_Vars::nDigits - 1) return;
    Settings_Vars::nDecs = n;
    if (Settings_Vars::bSpeak) Global_Variables::objPlatform->Speak("Number of Decimals set to " + intText(n));
    rebuildDisplay();
}
}  // namespace MenuCommands
