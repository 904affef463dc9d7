// The key-press frame: what every press and release does around the
// branch of the pressed key.
#include "dispatch/Dispatch.h"

#include <array>

#include "dispatch/Branches.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramListing.h"
#include "engine/ProgramMemory.h"
#include "engine/StepDispatcher.h"
#include "engine/StopRequest.h"
#include "engine/TapeRows.h"

namespace Dispatch {
namespace {
KeyboardHost defaultHost;
ApplicationHost defaultAppHost;
KeyboardHost* host = &defaultHost;
ApplicationHost* appHost = &defaultAppHost;
// The key whose press stopped a search: its release does nothing.
int stopKey = -1;
// A press is being handled. A search or a message box inside it lets the
// event loop run, so a mouse release can arrive before the press is done:
// that release is owed and runs when the press ends.
bool pressInProgress = false;
int owedRelease = -1;

// Key index -> key code, fixed by the face layout.
constexpr std::array<int, 39> kKeyCodes = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  // digits, ÷
    11, 12, 13, 14, 15, 16, 20,                  // √x .. CHS, ×
    21, 22, 23, 24, 25, 26, 30,                  // SST .. EEX, −
    31, 32, 33, 34, 35, 36, 40,                  // R/S .. ENTER, +
    41, 42, 43, 44, 45, 48, 49};                 // ON .. RCL, ., Σ+

void Branch(int code) {
    using namespace detail;
    if (code >= 0 && code <= 9) {
        DigitKey(code);
        return;
    }
    switch (code) {
    case 10: DivideKey(); break;
    case 11: case 12: case 13: case 14: case 15: LetterKey(code); break;
    case 16: ChsKey(); break;
    case 20: TimesKey(); break;
    case 21: SstKey(); break;
    case 22: GtoKey(); break;
    case 23: SinKey(); break;
    case 24: IndirectKey(); break;
    case 25: IndexKey(); break;
    case 26: EexKey(); break;
    case 30: MinusKey(); break;
    case 31: RunStopKey(); break;
    case 32: GsbKey(); break;
    case 33: RollDownKey(); break;
    case 34: SwapKey(); break;
    case 35: BackArrowKey(); break;
    case 36: EnterKey(); break;
    case 40: PlusKey(); break;
    case 41: OnKey(); break;
    case 42: FKey(); break;
    case 43: GKey(); break;
    case 44: StoKey(); break;
    case 45: RclKey(); break;
    case 48: PointKey(); break;
    case 49: SumKey(); break;
    default: break;
    }
}

// The release of SST, BST, MEM, f (i), CLEAR PREFIX and the matrix-element
// sequences: puts the normal display back, stepping first after SST.
void CompleteOnRelease() {
    using namespace Calculator;
    Global_Methods::PlaySound(1);
    Global_Variables::buUpEvent = false;
    if (bPrgMode) {
        if (LastFn == "SST") {
            ++prgLine;
            LastFn.clear();
        }
        DisplayPrg();  // a pointer past the last line comes back to 000
        if (prgLine >= 0 && prgLine < kProgramLines)
            PrintRow(PrgToKeySeq(PrgLst[static_cast<std::size_t>(prgLine)]), dspLine);
    } else {
        if (LastFn == "SST") {
            LastFn.clear();
            ExecuteCommand();
        }
        DisplayX();
    }
}
}  // namespace

int KeyCode(int keyIndex) {
    if (keyIndex < 0 || keyIndex >= static_cast<int>(kKeyCodes.size())) return -1;
    return kKeyCodes[static_cast<std::size_t>(keyIndex)];
}

void SetHost(KeyboardHost* h) { host = h ? h : &defaultHost; }
void SetAppHost(ApplicationHost* h) { appHost = h ? h : &defaultAppHost; }
KeyboardHost& Host() { return *host; }
ApplicationHost& AppHost() { return *appHost; }

void kbdDown(int keyIndex) {
    const int code = KeyCode(keyIndex);
    if (code < 0) return;
    // ON silences the voice before anything else, a run or a search too.
    if (code == 41) Global_Variables::objPlatform->StopSpeech();
    // A press while SOLVE or ∫ searches (the search lets the event loop run)
    // only asks the search to stop; its release is ignored too.
    if (Calculator::SearchActive()) {
        Calculator::RequestStop();
        stopKey = keyIndex;
        return;
    }
    // A press while a program runs only stops it; the run timer ends the
    // run at its next tick.
    if (Calculator::bPrgRun) {
        Calculator::bPrgRun = false;
        return;
    }
    detail::Press& press = detail::CurrentPress();
    press = detail::Press{keyIndex, code, detail::NumberText(code), Calculator::lblSeq, false};

    Global_Methods::PlaySound(0);
    Calculator::lblSeq.clear();
    if (Global_Variables::bOFF && code != 41) return;

    host->SetKeyDown(keyIndex, true);
    pressInProgress = true;
    Branch(code);
    pressInProgress = false;
    if (!press.keepKeyboard) host->RedrawKeyboard();
    if (owedRelease >= 0) {
        const int owed = owedRelease;
        owedRelease = -1;
        kbdUp(owed);
    }
}

void kbdUp(int keyIndex) {
    if (KeyCode(keyIndex) < 0) return;
    if (keyIndex == stopKey) {
        stopKey = -1;
        return;
    }
    if (pressInProgress) {
        owedRelease = keyIndex;
        return;
    }
    host->SetKeyDown(keyIndex, false);
    // A search inside a program run: the run's end refreshes the face, and
    // an error must not be shown (and cleared) while the search still
    // evaluates its function.
    if (Calculator::SearchActive()) return;
    if (Global_Variables::buUpEvent) CompleteOnRelease();
    Global_Variables::objCalc->UpdateDisplay();
    host->RedrawKeyboard();
    ShowPendingError();
}

void ShowPendingError() {
    if (!Global_Variables::bError) return;
    Global_Methods::ShowErrorMessage();
    // A key let go while the box was open sent its release to the box, or
    // to nobody: every key is drawn released, as a full redraw draws it.
    for (int key = 0; key < static_cast<int>(kKeyCodes.size()); ++key) host->SetKeyDown(key, false);
    // The message has ended entry, and with it the pending prefix, after
    // the face was drawn: the display, the annunciators and the keys are
    // brought in line with the calculator as it now stands.
    Global_Variables::objCalc->UpdateDisplay();
    host->RedrawKeyboard();
}
}  // namespace Dispatch
