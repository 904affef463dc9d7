#pragma once
// The conditional tests. A false condition moves the program pointer one
// line on, so that a running program skips its next line.
namespace Calculator {
void Key4320();  // x=0
void Key4310();  // x≤y
void Key4330();  // TEST n, n in parVal
}  // namespace Calculator
