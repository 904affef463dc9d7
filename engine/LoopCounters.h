#pragma once
// The loop counters DSE and ISG. The counter ±nnnnn.xxxyy lives in a
// storage register, in I or in a matrix element; nnnnn is the count, xxx
// the limit and yy the step (0 counting as 1). When the loop has ended the
// program pointer moves one line on, so a running program skips its next
// line.
namespace Calculator {
void Key4205();  // DSE r: count down, skip when the count reaches the limit
void Key4206();  // ISG r: count up, skip when the count passes the limit
}  // namespace Calculator
