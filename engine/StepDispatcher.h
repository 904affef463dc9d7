#pragma once
// The interpreter of stored program steps.
namespace Calculator {
// Executes the step on line prgLine and moves the pointer on: by one line
// after every step but GTO and GSB (which set it themselves) and a step of
// four or more fields (refused, pointer kept). A pointer below 1 only moves
// to line 1 and empties the return stack; an empty line or a pointer past
// the last line acts as RTN, ending the run when the return stack is empty.
void ExecuteCommand();
}  // namespace Calculator
