#include "engine/ProgramMemory.h"

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramListing.h"
#include "engine/ProgramSupport.h"
#include "engine/TapeRows.h"
#include "engine/Settings_Vars.h"

namespace Calculator {
namespace {
void refuseFull() {
    Global_Variables::bError = true;
    Global_Variables::errTitle = "ERROR: Program Memory Overflow";
    Global_Variables::errMsg = "Program Memory Full";
}
}  // namespace

void PrgCodeEntry(const std::string& code) {
    if (prgLine < 1) {
        PrgLst[0].clear();
        prgLine = 0;
    }
    bEdit = false;
    parVal.clear();
    bLift = true;
    LastFn.clear();

    // Checked before moving the pointer, so that a pointer beyond the last
    // line (from a file) cannot overflow and no line is ever indexed.
    if (prgLine >= kLastProgramLine) {
        prgLine = kLastProgramLine;
        refuseFull();
        return;
    }
    // Inserting would push the step on the last line out of memory.
    if (Settings_Vars::bPrgIns && !PrgLst[kLastProgramLine].empty()) {
        refuseFull();
        return;
    }
    ++prgLine;
    auto line = static_cast<std::size_t>(prgLine);
    if (Settings_Vars::bPrgIns) {
        for (std::size_t i = kLastProgramLine; i > line; --i) PrgLst[i] = std::move(PrgLst[i - 1]);
    }
    PrgLst[line] = code;
    DisplayPrg();
    Calculator::PrintRow(PrgToKeySeq(code), dspLine);
}
}  // namespace Calculator
