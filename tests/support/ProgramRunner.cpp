/*
 * Loads a program into memory and runs it in a plain loop over ExecuteCommand, sharing the
 * engine's globals for pointer, run flag, pause and error.
 */
#include "tests/support/ProgramRunner.h"

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/Labels.h"
#include "engine/ProgramMemory.h"
#include "engine/StepDispatcher.h"

using namespace Calculator;

void EnterProgram(const std::vector<std::string>& steps) {
    ClearPrgLst();
    std::int64_t n = 1;
    for (const auto& s : steps) {
        // The last line filled is kProgramLines - 1; steps beyond it are dropped without an error.
        if (n >= kProgramLines) break;
        SetPrgLine(static_cast<std::size_t>(n++), s);
    }
    bPrgMode = false;
    prgLine = 0;
}

ProgramRun RunFromLine(std::int64_t line, std::int64_t maxSteps) {
    ProgramRun run;
    prgLine = line;
    bPrgRun = true;
    while (true) {
        // Checked before the end tests, so a pause set by the very last step is still recorded.
        if (bPause) {
            // The pause timer: the display shows the line for a while, then
            // the run goes on.
            run.pauses.push_back(dspLine);
            bPause = false;
        }
        // An error already set on entry ends the run with 0 steps.
        if (Global_Variables::bError || !bPrgRun || prgLine > kProgramLines - 1) break;
        if (prgLine < 0) {
            prgLine = 0;
            break;
        }
        // Comes after the end tests: with maxSteps 3, a program that ends on its third step is not
        // marked bounded.
        if (run.steps >= maxSteps) {
            run.bounded = true;
            break;
        }
        ExecuteCommand();
        ++run.steps;
    }
    bPrgRun = false;
    return run;
}

ProgramRun RunFromLabel(const std::string& label, std::int64_t maxSteps) {
    prgLine = 0;
    const std::int64_t line = FetchLabel(label);
    if (line < 0) {
        Global_Variables::bError = true;
        Global_Variables::errMsg = "No label " + label;
        return {};
    }
    return RunFromLine(line, maxSteps);
}
