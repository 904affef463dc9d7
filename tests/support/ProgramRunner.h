#pragma once
// Runs stored programs headless, the way the face's run timer does: one
// step after another until the run ends, pausing at PSE (the pause is
// recorded and passes at once) and stopping at an error, at the end of the
// run, or when the pointer leaves program memory.
#include <cstdint>
#include <string>
#include <vector>

struct ProgramRun {
    std::int64_t steps = 0;            // ExecuteCommand calls
    std::vector<std::string> pauses;   // the display line at each pause
    bool bounded = false;              // stopped by the step bound
};

// Empties program memory and enters the steps on lines 1, 2, ... as
// program mode does; afterwards run mode, pointer at the top.
void EnterProgram(const std::vector<std::string>& steps);

// Runs from the given line (0: from the top, with an empty return stack).
ProgramRun RunFromLine(std::int64_t line, std::int64_t maxSteps = 200000);
// Runs from the line of LBL label ("11" for A); a missing label is an
// error on the error channel and nothing runs.
ProgramRun RunFromLabel(const std::string& label, std::int64_t maxSteps = 200000);
