/*
 * Carries out run-control keys through shared state: the handlers set the run, pause and mode
 * flags or move prgLine, and do not execute steps themselves. Where KeyedNumberRow is called, it
 * comes before the call that ends editing.
 */
#include "engine/RunControl.h"

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/ProgramSupport.h"
#include "engine/TapeRows.h"
#include "engine/Settings_Vars.h"

namespace Calculator {

void Key31() {
    KeyedNumberRow();
    EndOfEditNeutral();
    bPrgRun = false;
    PrintRow("[R/S]", "");
}

void Key4231() {
    // With no program running, the key only ends editing; bPause stays untouched and no row is
    // printed.
    if (!bPrgRun) {
        EndOfEditing();
        return;
    }
    bPause = true;
    EndOfEditNeutral();
    ValueRow("[PSE] →", Stk[1]);
}

void Key4331() {
    if (!bPrgMode) {
        bPrgMode = true;
        PrintRow("[ P/R ] -> ON", "");
        DisplayPrg();
        LastFn.clear();
    } else {
        bPrgMode = false;
        prgLine = 0;
        ValueRow("[ P/R ] -> OFF", Stk[1]);
    }
    EndOfEditNeutral();
}

void Key4321() {
    KeyedNumberRow();
    if (prgLine < 1) {
        // From the top, back to the last line that holds a step.
        prgLine = 0;
        for (std::int64_t i = kLastProgramLine; i > 0; --i) {
            if (!PrgLst[static_cast<std::size_t>(i)].empty()) {
                prgLine = i;
                break;
            }
        }
    } else {
        --prgLine;
    }
    EndOfEditing();
    DisplayPrg();
    PrintRow("[ BST ] ", "");
}

void Key4233() {
    KeyedNumberRow();
    // Outside program mode the steps survive and only the pointer returns to 0.
    if (bPrgMode) ClearPrgLst();
    prgLine = 0;
    EndOfEditing();
    PrintRow("Clear [PRGM]", "");
}

void Key4345() {
    KeyedNumberRow();
    EndOfEditNeutral();
    std::int64_t n = 0;
    for (const auto& line : PrgLst) n += line.empty() ? 1 : 0;
    const std::string count = ProgramSupport::LineText(n);
    dspLine = " P-" + count + " r-99";
    if (Settings_Vars::bSpeak)
        Global_Variables::objPlatform->Speak(count + " Free program lines, 100 storage registers");
    PrintRow("[ MEM ] ", dspLine);
}
}  // namespace Calculator
