// −, R/S, GSB, R↓, x⇄y, ← and ENTER.
#include <algorithm>

#include "dispatch/Branches.h"
#include "dispatch/Dispatch.h"
#include "dispatch/KeyActions.h"
#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/Labels.h"
#include "engine/NumberEntry.h"
#include "engine/ProgramMemory.h"
#include "engine/RunControl.h"
#include "engine/StackKeys.h"
#include "engine/TapeRows.h"
#include "functions/FunctionKeys.h"
#include "registers/RegisterKeys.h"

namespace Dispatch::detail {
namespace {
void ProgramMode() {
    Calculator::Key4331();
    // Read after Key4331 has run, so the words name the mode the press ends in.
    Say(std::string("Program Mode ") + (Calculator::bPrgMode ? "ON" : "OFF"));
}

// R/S in program mode is a step; in run mode it starts the program where
// the pointer stands, leaving number entry as it is.
void RunStop() {
    using namespace Calculator;
    // Keying the step leaves early, so the run flag, the pointer and the timer below stay
    // untouched while a program is being written.
    if (bPrgMode) {
        Say("Program Stop");
        PrgCodeEntry("31");
        return;
    }
    Say("Program Run");
    Global_Variables::objCalc->DspNumber("  RUNNIN9  ");
    bPrgRun = true;
    prgLine = std::max<std::int64_t>(1, prgLine);
    // Flag and pointer are set by now, so the first tick, a full period away, finds both ready.
    Host().StartRunTimer();
    PrintRow("RUN→", "");
}

// f ←: drops the pending f; in run mode the mantissa of X shows while the
// key is held.
void ClearPrefix() {
    Say("PREFIX");
    // In program mode the prefix is dropped right here and Key4235 is not called, so this path
    // puts no mantissa on the display.
    if (Calculator::bPrgMode) {
        Calculator::LastFn.clear();
        CurrentPress().keepKeyboard = true;
        return;
    }
    // Has to come first: the next line shows the dspLine this call leaves.
    Calculator::Key4235();
    ShowWhileHeld(Calculator::dspLine);
}
}  // namespace

// After g, STO or RCL the key only lengthens the prefix: STO then − leaves "44|30", prompted as
// "STO- _", and a later key completes it.
void MinusKey() {
    RunRows({
        {"42", Kind::Standard, "Swap Real and Inmaginary", "42|30", Calculator::Key4230},
        {"43", Kind::Prefix, "Test", {}, nullptr, "43|30"},
        {"44", Kind::Prefix, "Minus", {}, nullptr, "44|30"},
        {"45", Kind::Prefix, "Minus", {}, nullptr, "45|30"},
        {kOther, Kind::Standard, "Minus", "30", Calculator::Key30},
    });
}

// The Own rows name neither speech nor step, so their handlers speak for themselves and RunStop
// enters "31" on its own.
void RunStopKey() {
    RunRows({
        {"42", Kind::Standard, "Pause", "42|31", Calculator::Key4231},
        {"43", Kind::Own, {}, {}, ProgramMode},
        {kOther, Kind::Own, {}, {}, RunStop},
    });
}

// Without f or g the key leaves "32" pending; A pressed next makes the step "32|11" in LetterKey.
void GsbKey() {
    RunRows({
        {"42", Kind::Standard, "Clear Statistics", "42|32", Calculator::Key4232},
        {"43", Kind::Standard, "Return", "43|32", Calculator::Key4332},
        {kOther, Kind::Prefix, "Go Subroutine ", {}, nullptr, "32"},
    });
}

// The f row has no step text, unlike "43|33" and "33" below it.
void RollDownKey() {
    RunRows({
        {"42", Kind::Standard, "Clear Program", {}, Calculator::Key4233},
        {"43", Kind::Standard, "Roll stack Up", "43|33", Calculator::Key4333, {}, false, true},
        {kOther, Kind::Standard, "Roll stack Down", "33", Calculator::Key33},
    });
}

void SwapKey() {
    RunRows({
        {"42", Kind::Standard, "Clear Registers", "42|34", Calculator::Key4234},
        {"43", Kind::Standard, "Round", "43|34", Calculator::Key4334},
        {kOther, Kind::Standard, "Swap X by Y", "34", Calculator::Key34},
    });
}

// Of the three rows, g ← alone names a step, "43|35".
void BackArrowKey() {
    RunRows({
        {"42", Kind::Own, {}, {}, ClearPrefix},
        {"43", Kind::Standard, "Clear Display", "43|35", Calculator::Key4335},
        {kOther, Kind::Standard, "Delete", {}, Calculator::DelDigit},
    });
}

// STO and RCL finish here instead of waiting for another key: STO ENTER is the whole step "44|36".
void EnterKey() {
    RunRows({
        {"42", Kind::Standard, "Random Number", "42|36", Calculator::Key4236},
        {"43", Kind::Standard, "Last X", "43|36", Calculator::Key4336},
        {"44", Kind::Standard, "Store Seed", "44|36", Calculator::Key4436},
        {"45", Kind::Standard, "Recall Seed", "45|36", Calculator::Key4536},
        {kOther, Kind::Standard, "Enter", "36", Calculator::Key36},
    });
}
}  // namespace Dispatch::detail
